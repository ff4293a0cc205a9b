// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "count/day_count.hpp"
#include "count/spot_grouping.hpp"

namespace tavro {

// A group as the observer keeps it: a label of their choosing, its spots
// (indexes of the observation's spots), the classes chosen for it and, for
// Pettis' index, its penumbrae and its spots outside a penumbra, if counted.
struct TEditedGroup {
    std::string Label;
    std::vector<std::size_t> Spots;
    std::optional<std::string> Zurich, McIntosh;
    std::optional<int> Penumbrae, SpotsOutsidePenumbrae;
};

// An observation's groups while the observer looks at them: proposed by the
// grouping rule, then merged, split, moved, renamed and classed by hand. A
// group emptied by an edit is dropped; a class is stored only when it is one.
class TGroupEdits {
public:
    // The groups the rule proposes for `spots`, labelled 1, 2, ... as
    // ProposeGroups labels them; earlier edits are forgotten.
    void Propose(std::vector<TGroupingSpot> spots, const TJoinRule& rule);

    // Spots logged after those held: each joins the first group holding a
    // spot within the rule's distances of it, or starts a group of its own
    // under the lowest free number. Groups are never merged by this, so the
    // observer's edits stand.
    void AddSpots(std::span<const TGroupingSpot> spots, const TJoinRule& rule);

    // The spots of group `from` join group `into`, which keeps its label and
    // classes; `from` is dropped.
    void Merge(std::size_t into, std::size_t from);
    // Spot `spot` moves to group `group`, or, with none, to a new group of its
    // own under the lowest free number (a split; a spot alone in its group
    // stays there).
    void MoveSpot(std::size_t spot, std::optional<std::size_t> group);
    // Why `label` cannot name group `group` (empty, or another group's);
    // nothing when it was renamed.
    std::optional<std::string> Rename(std::size_t group, const std::string& label);
    // Why `code` is not a class of its kind; nothing when it was set. An empty
    // code clears the class.
    std::optional<std::string> SetZurich(std::size_t group, const std::string& code);
    std::optional<std::string> SetMcIntosh(std::size_t group, const std::string& code);
    // Why these counts cannot be the group's penumbrae and spots outside a
    // penumbra (a count below 0 or above 99999, more spots outside than the
    // group has); nothing when they were set. Nothing clears a count.
    std::optional<std::string> SetPenumbrae(std::size_t group, std::optional<int> penumbrae,
                                            std::optional<int> spotsOutside);

    const std::vector<TGroupingSpot>& Spots() const { return spots_; }
    const std::vector<TEditedGroup>& Groups() const { return groups_; }
    // The group of a spot, as an index of Groups().
    std::size_t GroupOfSpot(std::size_t spot) const;
    // Group `group`'s centroid, hemisphere, extent and area.
    TSpotGroup Described(std::size_t group) const;
    // The count of the groups, each spot one, with Beck's number when every
    // group has its Zurich class and Pettis' index when every group has its
    // penumbrae and spots outside them.
    TDayCount Count() const;

private:
    std::vector<TGroupingSpot> spots_;
    std::vector<TEditedGroup> groups_;

    std::string NextFreeLabel() const;
    void DropEmptyGroups();
};

}  // namespace tavro

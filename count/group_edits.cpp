// SPDX-License-Identifier: GPL-3.0-or-later
#include "count/group_edits.hpp"

#include <algorithm>
#include <stdexcept>

#include "count/group_classes.hpp"

namespace tavro {
namespace {

// The penumbrae and the spots outside them were counted for the group as it
// was; once its spots change they describe another group, and the Pettis
// index must wait for the observer to count again rather than use them.
void ForgetPenumbrae(TEditedGroup& group) {
    group.Penumbrae.reset();
    group.SpotsOutsidePenumbrae.reset();
}

}  // namespace

void TGroupEdits::Propose(std::vector<TGroupingSpot> spots, const TJoinRule& rule) {
    spots_ = std::move(spots);
    groups_.clear();
    for (TSpotGroup& proposed : ProposeGroups(spots_, rule))
        groups_.push_back({std::to_string(proposed.Label), std::move(proposed.Spots), {}, {}, {}, {}});
}

void TGroupEdits::AddSpots(std::span<const TGroupingSpot> spots, const TJoinRule& rule) {
    for (const TGroupingSpot& spot : spots) {
        const std::size_t index = spots_.size();
        spots_.push_back(spot);
        const auto joined = std::find_if(groups_.begin(), groups_.end(), [&](const TEditedGroup& group) {
            return std::any_of(group.Spots.begin(), group.Spots.end(),
                               [&](std::size_t member) { return SpotsJoin(spots_[member], spot, rule); });
        });
        if (joined != groups_.end()) {
            joined->Spots.push_back(index);
            ForgetPenumbrae(*joined);
        } else groups_.push_back({NextFreeLabel(), {index}, {}, {}, {}, {}});
    }
}

void TGroupEdits::Merge(std::size_t into, std::size_t from) {
    if (into >= groups_.size() || from >= groups_.size()) throw std::out_of_range("no such group");
    if (into == from) return;
    std::vector<std::size_t>& spots = groups_[into].Spots;
    spots.insert(spots.end(), groups_[from].Spots.begin(), groups_[from].Spots.end());
    std::sort(spots.begin(), spots.end());
    ForgetPenumbrae(groups_[into]);
    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(from));
}

void TGroupEdits::MoveSpot(std::size_t spot, std::optional<std::size_t> group) {
    if (group && *group >= groups_.size()) throw std::out_of_range("no such group");
    const std::size_t from = GroupOfSpot(spot);
    if (group == from || (!group && groups_[from].Spots.size() == 1)) return;
    std::erase(groups_[from].Spots, spot);
    ForgetPenumbrae(groups_[from]);
    if (group) {
        std::vector<std::size_t>& spots = groups_[*group].Spots;
        spots.insert(std::upper_bound(spots.begin(), spots.end(), spot), spot);
        ForgetPenumbrae(groups_[*group]);
    } else {
        groups_.push_back({NextFreeLabel(), {spot}, {}, {}, {}, {}});
    }
    DropEmptyGroups();
}

std::optional<std::string> TGroupEdits::Rename(std::size_t group, const std::string& label) {
    if (label.empty()) return "a group needs a label";
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (i != group && groups_[i].Label == label) return "another group is labelled " + label;
    groups_.at(group).Label = label;
    return std::nullopt;
}

std::optional<std::string> TGroupEdits::SetZurich(std::size_t group, const std::string& code) {
    if (!code.empty())
        if (auto refusal = ZurichRefusal(code)) return refusal;
    groups_.at(group).Zurich = code.empty() ? std::nullopt : std::optional(code);
    return std::nullopt;
}

std::optional<std::string> TGroupEdits::SetMcIntosh(std::size_t group, const std::string& code) {
    if (!code.empty())
        if (auto refusal = McIntoshRefusal(code)) return refusal;
    groups_.at(group).McIntosh = code.empty() ? std::nullopt : std::optional(code);
    return std::nullopt;
}

std::optional<std::string> TGroupEdits::SetPenumbrae(std::size_t group, std::optional<int> penumbrae,
                                                     std::optional<int> spotsOutside) {
    TEditedGroup& edited = groups_.at(group);
    for (const std::optional<int>& count : {penumbrae, spotsOutside})
        if (count && (*count < 0 || *count > 99999)) return "a count is a whole number from 0 to 99999";
    if (spotsOutside && *spotsOutside > static_cast<int>(edited.Spots.size()))
        return "more spots outside its penumbrae than the group's " + std::to_string(edited.Spots.size()) +
               " spots";
    edited.Penumbrae = penumbrae;
    edited.SpotsOutsidePenumbrae = spotsOutside;
    return std::nullopt;
}

std::size_t TGroupEdits::GroupOfSpot(std::size_t spot) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (std::find(groups_[i].Spots.begin(), groups_[i].Spots.end(), spot) != groups_[i].Spots.end())
            return i;
    throw std::out_of_range("no such spot");
}

TSpotGroup TGroupEdits::Described(std::size_t group) const {
    return GroupOfSpots(spots_, groups_.at(group).Spots);
}

TDayCount TGroupEdits::Count() const {
    std::vector<TGroupTally> tallies;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        TGroupTally tally;
        tally.Hemisphere = Described(i).Hemisphere;
        tally.Spots = static_cast<int>(groups_[i].Spots.size());
        if (groups_[i].Zurich) tally.Zurich = groups_[i].Zurich->front();
        tally.Penumbrae = groups_[i].Penumbrae;
        tally.SpotsOutsidePenumbrae = groups_[i].SpotsOutsidePenumbrae;
        tallies.push_back(tally);
    }
    return CountGroups(tallies);
}

std::string TGroupEdits::NextFreeLabel() const {
    for (int number = 1;; ++number) {
        const std::string label = std::to_string(number);
        if (std::none_of(groups_.begin(), groups_.end(),
                         [&](const TEditedGroup& group) { return group.Label == label; }))
            return label;
    }
}

void TGroupEdits::DropEmptyGroups() {
    std::erase_if(groups_, [](const TEditedGroup& group) { return group.Spots.empty(); });
}

}  // namespace tavro

// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's edits of proposed groups. Places are chosen so the expected
// groups follow from the 10 and 5 degree rule by hand: two groups 12 degrees
// of longitude apart in the north, a lone spot in the south.
#include "count/group_edits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "count/group_classes.hpp"

namespace tavro {
namespace {

std::vector<std::string> Labels(const TGroupEdits& edits) {
    std::vector<std::string> labels;
    for (const TEditedGroup& group : edits.Groups()) labels.push_back(group.Label);
    return labels;
}

TGroupEdits TwoNorthOneSouth() {
    TGroupEdits edits;
    edits.Propose({{15, 50, 10}, {15, 52, 10}, {15, 64, 10}, {15, 66, 10}, {-8, 200, 10}}, {});
    return edits;
}

TEST(GroupEdits, MergeSplitMoveAndRenameKeepTheCountTrue) {
    TGroupEdits edits = TwoNorthOneSouth();
    ASSERT_EQ(Labels(edits), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(edits.Count().R(), 35);  // 3 groups, 5 spots

    edits.Merge(0, 1);  // the two northern groups are one bipolar group
    EXPECT_EQ(Labels(edits), (std::vector<std::string>{"1", "3"}));
    EXPECT_NEAR(edits.Described(0).ExtentLongitude, 16.0, 1e-9);
    EXPECT_EQ(edits.Count().R(), 25);

    edits.MoveSpot(4, std::nullopt);  // a lone spot split off stays as it is
    EXPECT_EQ(Labels(edits), (std::vector<std::string>{"1", "3"}));
    edits.MoveSpot(3, std::nullopt);  // split off: takes the lowest free number
    EXPECT_EQ(Labels(edits), (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_EQ(edits.Count().R(), 35);
    edits.MoveSpot(3, 0);  // and back; the emptied group is dropped
    EXPECT_EQ(Labels(edits), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(edits.Count().R(), 25);

    edits.MoveSpot(4, 0);  // a southern spot moved into the northern group
    const TDayCount count = edits.Count();
    EXPECT_EQ(count.G, 1);
    EXPECT_EQ(count.NorthSpots, 5);

    EXPECT_EQ(edits.Rename(0, "AR 3664"), std::nullopt);
    EXPECT_TRUE(edits.Rename(0, "").has_value());
    EXPECT_EQ(edits.Groups()[0].Label, "AR 3664");
}

TEST(GroupEdits, ClassesAreStoredOnlyWhenValid) {
    TGroupEdits edits = TwoNorthOneSouth();
    EXPECT_EQ(edits.SetZurich(0, "D"), std::nullopt);
    EXPECT_EQ(edits.SetMcIntosh(0, "Dso"), std::nullopt);
    // Bxo needs no penumbra; Axi a unipolar distribution: both refused with
    // the classes' own reasons, the earlier class kept.
    EXPECT_EQ(edits.SetMcIntosh(0, "Bso"), McIntoshRefusal("Bso"));
    EXPECT_EQ(edits.Groups()[0].McIntosh, "Dso");
    EXPECT_EQ(edits.SetZurich(1, "I"), ZurichRefusal("I"));
    EXPECT_EQ(edits.SetMcIntosh(0, ""), std::nullopt);
    EXPECT_EQ(edits.Groups()[0].McIntosh, std::nullopt);

    // Beck's number once every group has its class: weights D 18, B 4, A 4.
    EXPECT_FALSE(edits.Count().Beck.has_value());
    edits.SetZurich(1, "B");
    edits.SetZurich(2, "A");
    EXPECT_EQ(edits.Count().Beck, 18 * 2 + 4 * 2 + 4 * 1);
}

TEST(GroupEdits, SpotsLoggedLaterJoinWithoutUndoingEdits) {
    TGroupEdits edits = TwoNorthOneSouth();
    edits.Rename(0, "west");
    edits.SetZurich(0, "B");
    // 58 lies within 10 degrees of both northern groups: it joins the first
    // and the two are not merged behind the observer's back. 300 is alone.
    const std::vector<TGroupingSpot> later = {{15, 58, 5}, {10, 300, 5}};
    edits.AddSpots(later, {});
    EXPECT_EQ(Labels(edits), (std::vector<std::string>{"west", "2", "3", "1"}));
    EXPECT_EQ(edits.Groups()[0].Spots, (std::vector<std::size_t>{0, 1, 5}));
    EXPECT_EQ(edits.Groups()[0].Zurich, "B");
    EXPECT_EQ(edits.GroupOfSpot(6), 3u);
}

// Pettis' SN = 10p + s, worked by hand: groups of 2, 2 and 1 spots with 1, 2
// and 0 penumbrae and 1, 0 and 1 spots outside them give 10 * 3 + 2 = 32.
TEST(GroupEdits, PenumbraeAreCheckedAndGivePettisOnceEveryGroupHasThem) {
    TGroupEdits edits = TwoNorthOneSouth();
    EXPECT_EQ(edits.SetPenumbrae(0, 1, 1), std::nullopt);
    EXPECT_EQ(edits.SetPenumbrae(1, 2, 0), std::nullopt);
    EXPECT_FALSE(edits.Count().Pettis.has_value());
    EXPECT_EQ(edits.SetPenumbrae(2, 0, 1), std::nullopt);
    EXPECT_EQ(edits.Count().Pettis, 32);

    // Refused, the earlier counts kept: a negative count, more spots outside
    // a penumbra than the group has.
    EXPECT_TRUE(edits.SetPenumbrae(2, -1, 1).has_value());
    EXPECT_TRUE(edits.SetPenumbrae(2, 0, 2).has_value());
    EXPECT_EQ(edits.Groups()[2].Penumbrae, 0);
    EXPECT_EQ(edits.SetPenumbrae(2, std::nullopt, 1), std::nullopt);
    EXPECT_FALSE(edits.Count().Pettis.has_value());
}

// Counts made for a group as it was are forgotten when its spots change, so
// the index is never worked from them; the groups left alone keep theirs.
TEST(GroupEdits, PenumbraeAreCountedAgainAfterTheGroupsSpotsChange) {
    const auto counted = [] {
        TGroupEdits edits = TwoNorthOneSouth();
        for (std::size_t group = 0; group < 3; ++group)
            EXPECT_EQ(edits.SetPenumbrae(group, 1, 0), std::nullopt);
        return edits;
    };
    TGroupEdits merged = counted();
    merged.Merge(0, 1);
    EXPECT_FALSE(merged.Groups()[0].Penumbrae.has_value());
    EXPECT_EQ(merged.Groups()[1].Penumbrae, 1);
    EXPECT_FALSE(merged.Count().Pettis.has_value());

    TGroupEdits moved = counted();
    moved.MoveSpot(moved.Groups()[0].Spots.front(), 2);
    EXPECT_FALSE(moved.Groups()[0].Penumbrae.has_value());
    EXPECT_EQ(moved.Groups()[1].Penumbrae, 1);
    EXPECT_FALSE(moved.Groups()[2].Penumbrae.has_value());

    TGroupEdits joined = counted();
    const std::vector<TGroupingSpot> beside = {joined.Spots()[joined.Groups()[0].Spots.front()]};
    joined.AddSpots(beside, TJoinRule{});
    EXPECT_FALSE(joined.Groups()[0].Penumbrae.has_value());
    EXPECT_EQ(joined.Groups()[2].Penumbrae, 1);
}

TEST(GroupClasses, EveryLetterIsExplainedWhereItIsChosen) {
    for (const char letter : std::string("ABCDEFGHJ"))
        EXPECT_TRUE(ZurichMeaning(letter).has_value()) << letter;
    for (const char letter : std::string("IKZax\0", 6))
        EXPECT_FALSE(ZurichMeaning(letter).has_value()) << letter;
    const char* const places[] = {"ABCDEFH", "xrsahk", "xoic"};
    for (int place = 0; place < 3; ++place)
        for (const char letter : std::string(places[place]))
            EXPECT_TRUE(McIntoshLetterMeaning(place, letter).has_value()) << place << letter;
    EXPECT_FALSE(McIntoshLetterMeaning(0, 'G').has_value());
    EXPECT_FALSE(McIntoshLetterMeaning(1, 'o').has_value());
    EXPECT_FALSE(McIntoshLetterMeaning(2, 'k').has_value());
    EXPECT_FALSE(McIntoshLetterMeaning(3, 'x').has_value());
}

}  // namespace
}  // namespace tavro

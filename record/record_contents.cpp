// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_contents.hpp"

#include <cstdio>
#include <set>

#include "count/group_classes.hpp"

namespace tavro {

std::string RecordDateText(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string RecordTimeText(int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

TRecordGroup RecordGroupOfSpots(const TSpotGroup& group, std::string label, std::vector<TRecordSpot> places) {
    TRecordGroup record;
    record.Label = std::move(label);
    record.Hemisphere = group.Hemisphere;
    record.Latitude = group.Latitude;
    record.Longitude = group.Longitude;
    record.ExtentLongitude = group.ExtentLongitude;
    record.Spots = static_cast<int>(group.Spots.size());
    record.Area = group.Area;
    record.SpotPlaces = std::move(places);
    return record;
}

void TakeHemisphereCounts(const THemisphereCounts& counts, TRecordObservation& observation) {
    observation.Groups.clear();
    for (int n = 0; n < counts.NorthGroups + counts.SouthGroups; ++n) {
        TRecordGroup group;
        group.Label = std::to_string(n + 1);
        group.Hemisphere = n < counts.NorthGroups ? 'N' : 'S';
        observation.Groups.push_back(std::move(group));
    }
    observation.NorthSpots = counts.NorthSpots;
    observation.SouthSpots = counts.SouthSpots;
}

TDayCount CountOfObservation(const TRecordObservation& observation) {
    std::vector<TGroupTally> tallies;
    tallies.reserve(observation.Groups.size());
    for (const TRecordGroup& group : observation.Groups) {
        TGroupTally tally;
        tally.Hemisphere = group.Hemisphere;
        tally.Spots = group.Spots;
        if (group.Zurich) tally.Zurich = (*group.Zurich)[0];
        tally.Penumbrae = group.Penumbrae;
        tally.SpotsOutsidePenumbrae = group.SpotsOutsidePenumbrae;
        tallies.push_back(tally);
    }
    return CountGroups(tallies, observation.NorthSpots, observation.SouthSpots);
}

std::optional<std::string> ObservationRefusal(const TRecordObservation& observation) {
    if (observation.Method != "projection" && observation.Method != "photo" && observation.Method != "visual")
        return "the method is one of projection, photo and visual";
    std::set<std::string> labels;
    int groups[2] = {0, 0};
    for (const TRecordGroup& group : observation.Groups) {
        const std::string name = "group " + group.Label;
        if (group.Label.empty()) return "a group without a label";
        if (!labels.insert(group.Label).second) return "two groups labelled " + group.Label;
        if (group.Hemisphere != 'N' && group.Hemisphere != 'S') return name + ": the hemisphere is N or S";
        if (group.Zurich)
            if (const auto refusal = ZurichRefusal(*group.Zurich)) return name + ": " + *refusal;
        if (group.McIntosh)
            if (const auto refusal = McIntoshRefusal(*group.McIntosh)) return name + ": " + *refusal;
        if (group.Spots && *group.Spots < 1) return name + ": a group has at least one spot";
        if (group.Spots && group.SpotsOutsidePenumbrae && *group.SpotsOutsidePenumbrae > *group.Spots)
            return name + ": more spots outside its penumbrae than spots";
        ++groups[group.Hemisphere == 'S'];
    }
    if (observation.NorthSpots < groups[0] || observation.SouthSpots < groups[1])
        return "fewer spots than groups in a hemisphere: every group has at least one";
    return std::nullopt;
}

}  // namespace tavro

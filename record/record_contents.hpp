// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "count/day_count.hpp"
#include "count/spot_grouping.hpp"

namespace tavro {

// A spot of a group as logged: its place, area and the log line it was
// logged as.
struct TRecordSpot {
    double Latitude = 0.0, Longitude = 0.0;
    long long Area = 0;
    std::string LogName;
    long long LogLine = 0;
};

// A group of an observation. Spots is the group's count of spots, unknown when
// the observer gave the spots per hemisphere; SpotPlaces the measured spots,
// when the group came from the log.
struct TRecordGroup {
    std::string Label;
    std::optional<int> Noaa;
    char Hemisphere = 'N';
    std::optional<double> Latitude, Longitude, ExtentLongitude;
    std::optional<std::string> Zurich, McIntosh;
    std::optional<int> Spots;
    std::optional<long long> Area;
    std::optional<int> Penumbrae, SpotsOutsidePenumbrae;
    std::vector<TRecordSpot> SpotPlaces;
};

// One observation: when (UT), who with what, how it was seen and made, its
// hemispheres' spot totals and its groups.
struct TRecordObservation {
    long long Id = 0;  // given by the record
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    std::string Observer, Instrument;
    std::optional<double> ApertureMm;
    std::optional<std::string> Seeing, SeeingScale, Transparency;
    std::string Method = "projection";  // projection, photo or visual
    std::string Notes, Picture;
    int NorthSpots = 0, SouthSpots = 0;
    std::vector<TRecordGroup> Groups;
};

// The record's group of a group of measured spots: the label given, its
// hemisphere, centroid, extent, number of spots and area, and the spots'
// places (one a spot of the group).
TRecordGroup RecordGroupOfSpots(const TSpotGroup& group, std::string label, std::vector<TRecordSpot> places);

// The groups of a count given per hemisphere, labelled 1, 2, ... north first,
// and the hemispheres' spot totals, in place of the observation's.
void TakeHemisphereCounts(const THemisphereCounts& counts, TRecordObservation& observation);

// The record's texts of a date, "YYYY-MM-DD", and of a UT time, "HH:MM:SS".
std::string RecordDateText(int year, int month, int day);
std::string RecordTimeText(int hour, int minute, int second);

// The observation's count from its groups and its hemispheres' spot totals.
TDayCount CountOfObservation(const TRecordObservation& observation);

// Why the observation cannot be stored (a class that is no class, a label
// given twice, a hemisphere other than N or S, a method not known, spots
// fewer than groups, more spots outside a group's penumbrae than it has);
// nothing when it can.
std::optional<std::string> ObservationRefusal(const TRecordObservation& observation);

}  // namespace tavro

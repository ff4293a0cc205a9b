// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "observation/observation.hpp"

namespace tavro {

// The daily records of any number of years, for a long run of observations in
// any order of dates (tavro-cli reduce and ephemeris --instants). It gives the records InterpolateEphemeris
// takes from a table built for the observation year and, on 31 December, from
// the next year's sources, reading each source once:
// - a year served by a data file or the built-in tables is kept whole, with an
//   index from date to slot (those sources give a year at a time);
// - a year left to the program's own computation is computed a day at a time,
//   the days kept in a fixed number of places keyed by their date, so dates
//   in order compute each day once and shuffled years cost a day or two each.
// Memory stays bounded: at most kMaxKeptTables whole tables are kept.
class TYearTableCache {
public:
    TYearTableCache();
    ~TYearTableCache();
    TYearTableCache(const TYearTableCache&) = delete;
    TYearTableCache& operator=(const TYearTableCache&) = delete;

    // InterpolateEphemeris for obs's instant, the records taken from here, and
    // obs.TableSource set to the source of the instant's year, as a table
    // built for that year would set it; obs's own year table is neither read
    // nor changed. When the sources lack the date, the outputs keep their values.
    void Interpolate(TObservation& obs);

    static constexpr std::size_t kMaxKeptTables = 128;

private:
    struct TKeptTable;
    struct TCachedDay;

    // The whole table of a year that has one, or nullptr for a computed year.
    const TKeptTable* StoredTable(int year);
    // The computed record of a day of a computed year.
    const TDayEphemeris& ComputedDay(int year, int month, int day);
    // The first record of the year, as FirstDayOfYear gives it.
    TDayEphemeris FirstDay(int year);

    // Whether a year was found stored (its table kept) or computed; years
    // not yet met are absent.
    std::unordered_map<int, bool> isStored_;
    std::unordered_map<int, std::unique_ptr<TKeptTable>> tables_;
    std::vector<TCachedDay> days_;
};

}  // namespace tavro

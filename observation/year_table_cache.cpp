// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/year_table_cache.hpp"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "astro/calendar.hpp"
#include "astro/computed_year.hpp"
#include "observation/interpolation.hpp"
#include "observation/year_table.hpp"

namespace tavro {

namespace {

// Places for computed days: a few years' worth, so that dates in order never
// push out a day still needed.
constexpr std::size_t kCachedDays = 4096;

bool IsOnDate(const TDayEphemeris& record, int year, int month, int day) {
    return record.Year == year && record.Month == month && record.Day == day;
}

std::size_t DayPlace(int year, int month, int day) {
    const auto key = static_cast<std::uint32_t>((year * 13 + month) * 32 + day);
    return (key * 2654435761u >> 8) % kCachedDays;
}

}  // namespace

struct TYearTableCache::TKeptTable {
    TTableSource Source = TTableSource::DataFile;
    TYearTable Table{};
    int DayCount = 0;
    // The first slot holding each date of the year, -1 for none.
    std::array<std::array<std::int16_t, 32>, 13> SlotOf{};
};

struct TYearTableCache::TCachedDay {
    int Year = INT_MIN, Month = 0, Day = 0;
    TDayEphemeris Record{};
};

TYearTableCache::TYearTableCache() : days_(kCachedDays) {}

TYearTableCache::~TYearTableCache() = default;

const TYearTableCache::TKeptTable* TYearTableCache::StoredTable(int year) {
    const auto known = isStored_.find(year);
    if (known != isStored_.end() && !known->second) return nullptr;
    if (const auto kept = tables_.find(year); kept != tables_.end()) return kept->second.get();

    auto table = std::make_unique<TKeptTable>();
    const std::optional<TTableSource> source =
        LoadStoredYear(DataFileNameFor(year), year, table->Table, table->DayCount);
    isStored_[year] = source.has_value();
    if (!source) return nullptr;
    table->Source = *source;
    for (auto& days : table->SlotOf) days.fill(-1);
    for (int slot = table->DayCount - 1; slot >= 0; --slot) {
        const TDayEphemeris& record = table->Table[slot];
        if (record.Year == year && record.Month >= 1 && record.Month <= 12 && record.Day >= 1 &&
            record.Day <= 31)
            table->SlotOf[record.Month][record.Day] = static_cast<std::int16_t>(slot);
    }
    // Bounded: should more years than this have tables, start again.
    if (tables_.size() >= kMaxKeptTables) tables_.clear();
    return tables_.emplace(year, std::move(table)).first->second.get();
}

const TDayEphemeris& TYearTableCache::ComputedDay(int year, int month, int day) {
    TCachedDay& place = days_[DayPlace(year, month, day)];
    if (place.Year != year || place.Month != month || place.Day != day) {
        place.Record = ComputeYearDay(year, month, day);
        place.Year = year;
        place.Month = month;
        place.Day = day;
    }
    return place.Record;
}

TDayEphemeris TYearTableCache::FirstDay(int year) {
    if (const TKeptTable* kept = StoredTable(year)) return kept->Table[0];
    return ComputedDay(year, 1, 1);
}

void TYearTableCache::Interpolate(TObservation& obs) {
    const int year = obs.ObsYear, month = obs.ObsMonth, day = obs.ObsDay;
    if (month < 1 || month > 12 || day < 1 || day > 31) return;
    TDayEphemeris today{}, next{};
    if (const TKeptTable* kept = StoredTable(year)) {
        obs.TableSource = kept->Source;
        const int slot = kept->SlotOf[month][day];
        if (slot < 0) return;
        today = kept->Table[slot];
        next = slot + 1 < kept->DayCount ? kept->Table[slot + 1] : today;
    } else {
        obs.TableSource = TTableSource::Computed;
        // A computed table holds every day of the year in order.
        today = ComputedDay(year, month, day);
        if (!IsOnDate(today, year, month, day)) return;
        if (!(month == 12 && day == 31)) {
            int nextMonth = month, nextDay = day;
            StepDayWalk(year, nextMonth, nextDay);
            next = ComputedDay(year, nextMonth, nextDay);
        }
    }
    if (today.Month == 12 && today.Day == 31) {
        const TDayEphemeris first = FirstDay(today.Year + 1);
        next = IsOnDate(first, today.Year + 1, 1, 1) ? first : today;
    }
    InterpolateBetweenDays(obs, today, next);
}

}  // namespace tavro

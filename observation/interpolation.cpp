// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/interpolation.hpp"

#include <algorithm>
#include <optional>

#include "astro/calendar.hpp"
#include "astro/horizon.hpp"
#include "observation/year_table.hpp"

namespace tavro {

namespace {

bool IsOnDate(const TDayEphemeris& record, int year, int month, int day) {
    return record.Year == year && record.Month == month && record.Day == day;
}

bool IsLastDayOfYear(const TDayEphemeris& record) { return record.Month == 12 && record.Day == 31; }

int UsableSlots(const TObservation& obs) { return std::clamp(obs.DayCount, 0, kYearTableSlots); }

// The slot a table of the date's year gives the date: one per day from 1 January.
int DirectSlot(int year, int month, int day) {
    static constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12) return -1;
    const int leapDay = month > 2 && IsLeapYear(year) ? 1 : 0;
    return kDaysBeforeMonth[month - 1] + leapDay + day - 1;
}

// The slot of the observation date among the table's filled slots: the first
// that holds it. A year's table holds each day once, in its own slot, so the date is
// looked for there first; any other table is searched from the start.
std::optional<int> FindObservationDay(const TObservation& obs) {
    const int slots = UsableSlots(obs);
    const int direct = DirectSlot(obs.ObsYear, obs.ObsMonth, obs.ObsDay);
    if (direct >= 0 && direct < slots &&
        IsOnDate(obs.YearTable[direct], obs.ObsYear, obs.ObsMonth, obs.ObsDay))
        return direct;
    for (int slot = 0; slot < slots; ++slot)
        if (IsOnDate(obs.YearTable[slot], obs.ObsYear, obs.ObsMonth, obs.ObsDay)) return slot;
    return std::nullopt;
}

// True when the table can give the day after `slot`: the next slot, or the
// next year's table on 31 December.
bool HasFollowingDay(const TObservation& obs, int slot) {
    return IsLastDayOfYear(obs.YearTable[slot]) || slot + 1 < UsableSlots(obs);
}

// The record of 1 January after a 31 December record, from the next year's
// sources; the observation year's table is built again before returning. When
// the next year does not begin with that day, the given record stands in.
TDayEphemeris NextYearsFirstDay(TObservation& obs, const TDayEphemeris& lastDay) {
    const TDayEphemeris first = FirstDayOfYear(lastDay.Year + 1);
    SetTableYear(obs, obs.TableYear);
    return IsOnDate(first, lastDay.Year + 1, 1, 1) ? first : lastDay;
}

double Interpolate(double today, double next, double f) { return (next - today) * f + today; }

// Right ascension, carried past 24 h when it wraps between the two days.
double InterpolateRA(double today, double next, double f) {
    if (next - today > 0) return Interpolate(today, next, f);
    const double ra = Interpolate(today, next + 24, f);
    return ra > 24 ? ra - 24 : ra;
}

// L0 normally decreases; when it passes through 0 between the two days the
// rotation number rises by one at the moment it does.
void InterpolateL0(const TDayEphemeris& today, const TDayEphemeris& next, double f, double& l0,
                   int& rotation) {
    rotation = today.CR;
    if (today.L0 - next.L0 > 0) {
        l0 = Interpolate(today.L0, next.L0, f);
        return;
    }
    l0 = Interpolate(today.L0, next.L0 - 360, f);
    if (l0 < 0) {
        l0 += 360;
        rotation = today.CR + 1;
    }
}

// The diameter in whole minutes and seconds, carrying the seconds through a
// change of minute. Exactly 60 seconds stays with the smaller minute count.
void InterpolateDiameter(const TDayEphemeris& today, const TDayEphemeris& next, double f, int& minutes,
                         double& seconds) {
    const int d0 = today.DiamMin, d1 = next.DiamMin;
    const double s0 = today.DiamSec, s1 = next.DiamSec;
    if (d0 == d1) {
        minutes = d0;
        seconds = Interpolate(s0, s1, f);
        return;
    }
    const double s = d0 > d1 ? Interpolate(s0 + 60, s1, f) : Interpolate(s0, s1 + 60, f);
    const bool carried = s > 60;
    minutes = carried ? std::max(d0, d1) : std::min(d0, d1);
    seconds = carried ? s - 60 : s;
}

void InterpolateDays(TObservation& obs, const TDayEphemeris& today, const TDayEphemeris& next, double f) {
    obs.SunRA = InterpolateRA(today.RA, next.RA, f);
    obs.SunDec = Interpolate(today.Dec, next.Dec, f);
    obs.SunB0 = Interpolate(today.B0, next.B0, f);
    InterpolateL0(today, next, f, obs.SunL0, obs.SunCR);
    obs.SunP = Interpolate(today.P, next.P, f);
    InterpolateDiameter(today, next, f, obs.SunDiamMin, obs.SunDiamSec);
}

void ComputeHorizonValues(TObservation& obs) {
    const double gst = GreenwichSiderealTime(obs.ObsYear, obs.ObsMonth, obs.ObsDay, obs.ObsHour,
                                             obs.ObsMinute, obs.ObsSecond);
    HorizonCoords(obs.ObserverLat, obs.ObserverLong, obs.SunRA, obs.SunDec, gst, obs.SunAlt, obs.SunAzi);
    obs.SunPA = ParallacticAngle(obs.ObserverLat, obs.SunDec, obs.SunAlt, obs.SunAzi);
}

}  // namespace

void InterpolateEphemeris(TObservation& obs) {
    // The callers keep the observation year's complete table in place. Should
    // the table lack the date or the day after it (a table of another year, or
    // a cleared one), it is built again for the observation year rather than
    // reading slots that hold no record.
    std::optional<int> slot = FindObservationDay(obs);
    if (!slot || !HasFollowingDay(obs, *slot)) {
        SetTableYear(obs, obs.ObsYear);
        slot = FindObservationDay(obs);
    }
    if (!slot) return;

    const TDayEphemeris today = obs.YearTable[*slot];
    TDayEphemeris next = today;
    if (IsLastDayOfYear(today)) next = NextYearsFirstDay(obs, today);
    else if (*slot + 1 < UsableSlots(obs)) next = obs.YearTable[*slot + 1];
    InterpolateBetweenDays(obs, today, next);
}

void InterpolateBetweenDays(TObservation& obs, const TDayEphemeris& today, const TDayEphemeris& next) {
    double f = (obs.ObsHour + obs.ObsMinute / 60.0 + obs.ObsSecond / 3600.0) / 24.0;
    // Without a following day the record stands as it is, as it does at 0h UT.
    if (IsOnDate(next, today.Year, today.Month, today.Day)) f = 0;
    InterpolateDays(obs, today, next, f);
    ComputeHorizonValues(obs);
}

void MoveToInstant(TObservation& obs, const TInstant& instant) {
    obs.SetInstant(instant);
    if (obs.TableYear != obs.ObsYear) SetTableYear(obs, obs.ObsYear);
    InterpolateEphemeris(obs);
}

}  // namespace tavro

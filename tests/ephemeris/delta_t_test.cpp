// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/delta_t.hpp"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ephemeris/precise_sun.hpp"

namespace tavro {
namespace {

struct TDate {
    int Year, Month, Day;
};

// Every day from `first` to `last` inclusive.
template <typename Visit>
void ForEachDay(TDate first, TDate last, Visit visit) {
    double zero = 0;
    double from = 0;
    double to = 0;
    eraCal2jd(first.Year, first.Month, first.Day, &zero, &from);
    eraCal2jd(last.Year, last.Month, last.Day, &zero, &to);
    for (double mjd = from; mjd <= to; ++mjd) {
        TDate date{};
        double fraction = 0;
        eraJd2cal(zero, mjd, &date.Year, &date.Month, &date.Day, &fraction);
        visit(date);
    }
}

TDate DayBefore(TDate date) {
    double zero = 0;
    double mjd = 0;
    eraCal2jd(date.Year, date.Month, date.Day, &zero, &mjd);
    TDate before{};
    double fraction = 0;
    eraJd2cal(zero, mjd - 1, &before.Year, &before.Month, &before.Day, &fraction);
    return before;
}

// The installed ERFA's leap-second table is an independent copy of the
// published one: wherever it vouches for its value (status 0), ours agrees.
TEST(DeltaT, AgreesWithTheInstalledLeapSecondTable) {
    int compared = 0;
    ForEachDay({1960, 1, 1}, {kLeapSecondTableEndYear, 12, 31}, [&](TDate d) {
        for (double fraction : {0.0, 0.37, 1.0}) {
            double erfaSeconds = 0;
            if (eraDat(d.Year, d.Month, d.Day, fraction, &erfaSeconds) != 0) continue;
            ++compared;
            ASSERT_NEAR(AtomicMinusUtcSeconds(d.Year, d.Month, d.Day, fraction), erfaSeconds, 1e-12)
                << d.Year << "-" << d.Month << "-" << d.Day << " + " << fraction;
            ASSERT_NEAR(TerrestrialMinusUniversalSeconds(d.Year, d.Month, d.Day, fraction),
                        erfaSeconds + 32.184, 1e-12);
        }
    });
    // Debian 12's ERFA vouches for 1960 to 2026: every day of it was compared.
    EXPECT_GE(compared, 3 * 365 * 60);
}

// Published values: TT - UTC on days of the table; the polynomial's own value
// at 1950.0 (Espenak and Meeus); the prediction starts from today's 69.184 s.
TEST(DeltaT, PublishedValues) {
    struct Case {
        TDate Date;
        double Fraction, Seconds, Tolerance;
    };
    const Case cases[] = {
        {{1972, 1, 1}, 0, 10 + 32.184, 1e-12},     {{1990, 1, 1}, 0, 25 + 32.184, 1e-12},
        {{2016, 12, 31}, 1.0, 36 + 32.184, 1e-12},  // 23:59:60, the last leap second
        {{2017, 1, 1}, 0, 37 + 32.184, 1e-12},     {{2026, 12, 31}, 0.5, 69.184, 1e-12},
        {{2027, 1, 1}, 0, 69.184, 1e-12},          {{1950, 1, 1}, 0, 29.07, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TerrestrialMinusUniversalSeconds(c.Date.Year, c.Date.Month, c.Date.Day, c.Fraction),
                    c.Seconds, c.Tolerance)
            << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day;
    }
    // The prediction grows: by 2100 some seconds above today's value, not the
    // three minutes of the old extrapolations.
    const double in2100 = TerrestrialMinusUniversalSeconds(2100, 7, 1, 0);
    EXPECT_GT(in2100, 70);
    EXPECT_LT(in2100, 100);
}

double Seconds(int hour, int minute, double second) { return hour * 3600.0 + minute * 60.0 + second; }

// L0 at a UT label; seconds may reach 60 on a day ending in a leap second.
double L0At(TDate d, double secondOfDay) {
    const int hour = static_cast<int>(std::min(secondOfDay, 86399.0) / 3600);
    const int minute = static_cast<int>((std::min(secondOfDay, 86399.0) - hour * 3600) / 60);
    return PreciseSun(d.Year, d.Month, d.Day, hour, minute, secondOfDay - hour * 3600 - minute * 60).L0;
}

// L0 steps between consecutive seconds of a walk, in degrees (wrapping at 360).
std::vector<double> L0Steps(const std::vector<std::pair<TDate, double>>& labels) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < labels.size(); ++i) {
        const double step =
            L0At(labels[i].first, labels[i].second) - L0At(labels[i - 1].first, labels[i - 1].second);
        steps.push_back(std::abs(std::remainder(step, 360.0)));
    }
    return steps;
}

// No step in time anywhere from 1900 to 2100. TT - UT is sampled every hour
// and at both sides of every midnight: within a day it changes by less than a
// hundredth of a second an hour (so no step of that size hides between
// samples), and the only jumps, at midnights, are the steps of UTC itself. At
// every such jump, and across every joint of the models, L0 is followed second
// by second (through 23:59:60 on the days ending in a leap second): no step
// exceeds 1.5 times the typical one-second step.
TEST(DeltaT, NoStepInL0BetweenConsecutiveSeconds) {
    std::vector<TDate> utcSteps;
    ForEachDay({1900, 1, 2}, {2100, 12, 31}, [&](TDate d) {
        const TDate before = DayBefore(d);
        const double endOfBefore =
            TerrestrialMinusUniversalSeconds(before.Year, before.Month, before.Day, 1.0);
        double previous = TerrestrialMinusUniversalSeconds(d.Year, d.Month, d.Day, 0);
        if (std::abs(previous - endOfBefore) > 1e-9) utcSteps.push_back(d);
        for (int hour = 1; hour <= 24; ++hour) {
            const double now = TerrestrialMinusUniversalSeconds(d.Year, d.Month, d.Day, hour / 24.0);
            ASSERT_LT(std::abs(now - previous), 0.01)
                << d.Year << "-" << d.Month << "-" << d.Day << " " << hour << "h";
            previous = now;
        }
    });
    // The steps of UTC: the changes of the drifting offsets before 1972 that
    // were steps (up to 0.1 s, the last on 1972-01-01) and 27 leap seconds,
    // none after 2017.
    ASSERT_GE(utcSteps.size(), 28u);
    EXPECT_EQ(utcSteps.back().Year, 2017);

    // The typical one-second step: the median over a day of each month of a year.
    std::vector<std::pair<TDate, double>> sample;
    std::vector<double> typicalSteps;
    for (int month = 1; month <= 12; ++month) {
        const std::vector<double> steps =
            L0Steps({{{2001, month, 11}, 3600.0 * month}, {{2001, month, 11}, 3600.0 * month + 1}});
        typicalSteps.push_back(steps.front());
    }
    std::nth_element(typicalSteps.begin(), typicalSteps.begin() + 6, typicalSteps.end());
    const double typical = typicalSteps[6];

    auto expectSmoothWalk = [&](const std::vector<std::pair<TDate, double>>& labels) {
        for (double step : L0Steps(labels)) {
            EXPECT_LE(step, 1.5 * typical) << labels.front().first.Year << "-" << labels.front().first.Month
                                           << "-" << labels.front().first.Day;
            EXPECT_GE(step, 0.5 * typical);
        }
    };
    for (const TDate& d : utcSteps) {
        const TDate before = DayBefore(d);
        const double endOfBefore =
            TerrestrialMinusUniversalSeconds(before.Year, before.Month, before.Day, 1.0);
        const bool leapSecond =
            std::abs(TerrestrialMinusUniversalSeconds(d.Year, d.Month, d.Day, 0) - endOfBefore - 1) < 1e-9;
        std::vector<std::pair<TDate, double>> labels{{before, Seconds(23, 59, 58)},
                                                     {before, Seconds(23, 59, 59)}};
        if (leapSecond) labels.push_back({before, Seconds(23, 59, 60)});
        labels.insert(labels.end(), {{d, 0.0}, {d, 1.0}});
        expectSmoothWalk(labels);
    }
    // The joints of the models: the polynomial pieces (bridged over a year
    // around 1900.0, 1920.0 and 1941.0), the bridge into the UTC of 1960, and
    // the start of the prediction. Each walk crosses the edge at midnight or
    // midday of the day given.
    const TDate joints[] = {{1899, 7, 2}, {1899, 7, 3}, {1900, 7, 2}, {1900, 7, 3},
                            {1919, 7, 2}, {1920, 7, 2}, {1940, 7, 2}, {1941, 7, 2},
                            {1959, 1, 1}, {1960, 1, 1}, {2027, 1, 1}};
    for (const TDate& d : joints) {
        const TDate before = DayBefore(d);
        expectSmoothWalk({{before, Seconds(23, 59, 59)}, {d, 0.0}, {d, 1.0}});
        expectSmoothWalk({{d, Seconds(11, 59, 59)}, {d, Seconds(12, 0, 0)}, {d, Seconds(12, 0, 1)}});
    }
}

}  // namespace
}  // namespace tavro

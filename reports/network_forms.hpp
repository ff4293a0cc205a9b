// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "reports/month_report.hpp"

namespace tavro {

// The text of a month's report that passed its checks (no Refusals), lines
// ending in LF, numbers with a point:
// - AAVSO: in the look of the Solar Section's monthly report: "Solar data
//   from: CODE", "For the month of: MARCH 2024", a blank line, the column
//   names, then a row a day: day, seeing letter, time UT as hhmm, g, s, W, ng,
//   sg, ns, ss and the observer code, separated by single spaces;
// - BAA: the white-light form's columns as CSV: a line naming the form, the
//   observer and the month, "Day,Time,gn,gs,g,fn,fs,f,R" (f the spots,
//   R = 10g + f), a row a day, then the mean daily frequencies (MDF) of gn, gs
//   and g and the month's mean R, with two decimals;
// - SPA: the active region form's columns as CSV: a line naming the form, the
//   observer and the month, "Day,UT,Seeing,Transparency,AR North,AR South,AR
//   Total,Spots,R", a row a day, the month's averages of the regions, spots
//   and R with two decimals and the days observed;
// - CSV: every observation of the month with every field the record keeps for
//   it (its groups as label, hemisphere, Zurich and McIntosh class and spots),
//   its counts and whether it is the one reported for its day.
std::string NetworkReportText(const TMonthReport& report, TNetwork network);

// The ending a report's file name takes, so that the name tells what the file
// holds: ".txt" for the AAVSO's text, ".csv" for the forms written as CSV.
std::string_view ReportFileEnding(TNetwork network);

// Whether `path` is a name followed by ReportFileEnding(network), the name's
// case aside.
bool HasReportFileEnding(std::string_view path, TNetwork network);

}  // namespace tavro

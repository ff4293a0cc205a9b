// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// TT - UT in seconds for a UT instant (UT1 taken equal to UTC).
// From 1960 to the end of the leap-second table's reliable range this is
// TAI - UTC from the table plus 32.184 s; outside that range it is the
// Espenak-Meeus polynomial for the year (the long-term parabola before -500
// and after 2150).
double TerrestrialMinusUniversalSeconds(int year, int month, int day, double dayFraction);

// The Espenak-Meeus polynomial for delta T (TT - UT1, seconds) at a decimal year.
double PolynomialDeltaTSeconds(double decimalYear);

}  // namespace tavro

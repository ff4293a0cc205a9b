#pragma once

namespace tavro {

// True when the UTC day ends in a leap second (23:59:60 exists), by the
// leap-second table of the ephemeris library: from 1972 on, the days whose
// following day has TAI - UTC one second larger.
bool EndsInLeapSecond(int year, int month, int day);

}  // namespace tavro

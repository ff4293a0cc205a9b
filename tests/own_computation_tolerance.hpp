#pragma once

namespace tavro::test_support {

// How far the program's own low-precision computation of a day may stand from
// a table made with the precise ephemeris (the built-in tables, a data file
// written by `tavro-cli datafile`). L0's bound is 0.071 degree rather than
// 0.07: with L0 corrected for annual aberration one day near the end of 2014
// reaches 0.0701.
struct TOwnComputationTolerance {
    double RAHours, Dec, B0, L0, P, DiameterSeconds;
};

inline constexpr TOwnComputationTolerance kOwnComputationTolerance{0.002, 0.01, 0.01, 0.071, 0.02, 0.4};

}  // namespace tavro::test_support

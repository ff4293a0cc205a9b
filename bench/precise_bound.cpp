// SPDX-License-Identifier: GPL-3.0-or-later
// The largest differences between tavro-cli precise's computation (the
// built-in Chebyshev table) and the full computation, over the instants of a file: one per line
// as YYYY-MM-DDTHH:MM:SS. bench/compare_peer.py runs it on the instants it
// compares with sunpy.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "ephemeris/precise_sun.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tavro_precise_bound INSTANTS\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    // Largest differences: RA (h), Dec, B0, L0, P (degrees), R (au), diameter (arcsec).
    double largest[7]{};
    int count = 0, rotationsDiffering = 0;
    for (std::string line; std::getline(in, line);) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
            continue;
        const tavro::TPreciseSun full = tavro::PreciseSun(year, month, day, hour, minute, second);
        const tavro::TPreciseSun quick = tavro::TabulatedPreciseSun(year, month, day, hour, minute, second);
        const double differences[7] = {std::remainder(quick.RA - full.RA, 24.0),
                                       quick.Dec - full.Dec,
                                       quick.B0 - full.B0,
                                       std::remainder(quick.L0 - full.L0, 360.0),
                                       std::remainder(quick.P - full.P, 360.0),
                                       quick.R - full.R,
                                       quick.DiameterArcsec - full.DiameterArcsec};
        for (int i = 0; i < 7; ++i) largest[i] = std::fmax(largest[i], std::fabs(differences[i]));
        rotationsDiffering += quick.CR != full.CR;
        ++count;
    }
    if (count == 0) {
        std::fprintf(stderr, "tavro_precise_bound: no instants in %s\n", argv[1]);
        return 1;
    }
    const double degrees = std::fmax(std::fmax(largest[1], largest[2]), std::fmax(largest[3], largest[4]));
    std::printf(
        "  against the full IAU 2006/2000A computation, %d instants: largest differences RA %.2g h, "
        "Dec %.2g, B0 %.2g, L0 %.2g, P %.2g deg, R %.2g au, diameter %.2g arcsec; %d rotation numbers "
        "differ   bound 1e-6 deg and 1e-8 h: %s\n",
        count, largest[0], largest[1], largest[2], largest[3], largest[4], largest[5], largest[6],
        rotationsDiffering,
        degrees <= 1e-6 && largest[0] <= 1e-8 && rotationsDiffering == 0 ? "met" : "NOT met");
    return 0;
}

// The largest differences between tavro-cli precise's computation (shared
// anchors) and the full computation, over the instants of a file: one per line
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
    tavro::TPreciseSunSeries series;
    double degrees = 0, hours = 0;
    int count = 0, rotationsDiffering = 0;
    for (std::string line; std::getline(in, line);) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
            continue;
        const tavro::TPreciseSun full = tavro::PreciseSun(year, month, day, hour, minute, second);
        const tavro::TPreciseSun quick = series.At(year, month, day, hour, minute, second);
        hours = std::fmax(hours, std::fabs(std::remainder(quick.RA - full.RA, 24.0)));
        for (double d : {quick.Dec - full.Dec, quick.B0 - full.B0, std::remainder(quick.L0 - full.L0, 360.0),
                         std::remainder(quick.P - full.P, 360.0)})
            degrees = std::fmax(degrees, std::fabs(d));
        rotationsDiffering += quick.CR != full.CR;
        ++count;
    }
    if (count == 0) {
        std::fprintf(stderr, "tavro_precise_bound: no instants in %s\n", argv[1]);
        return 1;
    }
    std::printf("  against the full IAU 2006/2000A computation, %d instants: largest difference "
                "%.2g deg (Dec, B0, L0, P), %.2g h (RA), %d rotation numbers differ   bound 1e-6 deg "
                "and 1e-8 h: %s\n",
                count, degrees, hours, rotationsDiffering,
                degrees <= 1e-6 && hours <= 1e-8 && rotationsDiffering == 0 ? "met" : "NOT met");
    return 0;
}

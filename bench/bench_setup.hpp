// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "observation/interpolation.hpp"
#include "observation/observation.hpp"
#include "observation/rotation_tracking.hpp"
#include "observation/spot_reduction.hpp"
#include "observation/year_table.hpp"

namespace tavro::bench {

// A fresh empty folder made the working folder for the whole run, so that no
// yearly data file lying around decides which year-table source serves; it is
// removed with its contents at the end.
class TBenchFolder {
public:
    TBenchFolder()
        : path_(std::filesystem::temp_directory_path() / ("tavro-bench-" + std::to_string(::getpid()))),
          previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TBenchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The observation the benchmarks start from: a computed year (no data file,
// outside the built-in years), mid-morning UT, a spot 30 mm east and 20 mm north
// of the centre of a 150 mm disk, reduced, with the table of its year in place.
inline TObservation TypicalObservation(int year = 2024, int month = 6, int day = 14) {
    TObservation obs;
    obs.ObsYear = year;
    obs.ObsMonth = month;
    obs.ObsDay = day;
    obs.ObsHour = 9;
    obs.ObsMinute = 41;
    obs.ObsSecond = 27;
    obs.SpotX = 30.0;
    obs.SpotY = 20.0;
    obs.SpotSquares = 12.0;
    SetTableYear(obs, year);
    InterpolateEphemeris(obs);
    ReduceSpotPosition(obs);
    return obs;
}

// Everything drawn: the four kinds of line, and both rotation markers placed
// for the observation's instant.
inline void ShowEverything(TObservation& obs) {
    obs.ShowCentralMeridian = obs.ShowEquator = obs.ShowLatLines = obs.ShowLongLines = true;
    obs.CarringtonOn = obs.DifferentialOn = true;
    obs.CarrLabelOn = obs.DiffLabelOn = true;
    obs.CarrColour = kRed;
    obs.DiffColour = kBlue;
    UpdateRotationTracking(obs, obs.Instant());
}

}  // namespace tavro::bench

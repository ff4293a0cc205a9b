// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/observer_options.hpp"

namespace tavro::cli {

TObservation ObserverFor(const TArguments& arguments) {
    TObservation obs;
    if (const auto lat = arguments.Value("--lat")) obs.ObserverLat = ParseNumber("--lat", *lat, -90, 90);
    if (const auto lon = arguments.Value("--long")) {
        const double longitude = ParseNumber("--long", *lon, -180, 360);
        obs.ObserverLong = longitude > 180 ? longitude - 360 : longitude;
    }
    return obs;
}

}  // namespace tavro::cli

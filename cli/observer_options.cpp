// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/observer_options.hpp"

namespace tavro::cli {

TObservation ObserverFor(const TArguments& arguments) {
    TObservation obs;
    if (const auto lat = arguments.Value("--lat"))
        obs.ObserverLat = ParseAccepted("--lat", *lat, AcceptedObserverLat);
    if (const auto lon = arguments.Value("--long"))
        obs.ObserverLong = ParseAccepted("--long", *lon, AcceptedObserverLong);
    return obs;
}

}  // namespace tavro::cli

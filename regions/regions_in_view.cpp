// SPDX-License-Identifier: GPL-3.0-or-later
#include "regions/regions_in_view.hpp"

#include "astro/instant.hpp"
#include "observation/interpolation.hpp"

namespace tavro {

TRegionsAtValid RegionsAtValidTime(const TSrsSummary& summary, const TObservation& obs) {
    TObservation atValid = obs;
    MoveToInstant(atValid, summary.Valid);
    TRegionsAtValid regions;
    regions.ValidJulianDate = JulianDateUT(summary.Valid);
    for (const TSrsRegion& region : summary.Regions) {
        if (region.Section == TSrsSection::DueToReturn) continue;
        regions.Regions.push_back(region);
        regions.Places.push_back(RegionAtValidTime(atValid, region));
    }
    return regions;
}

std::vector<TRegionInView> RegionsInView(const TRegionsAtValid& regions, const TObservation& atInstant,
                                         TRotationLaw law) {
    std::vector<TRegionInView> inView;
    for (std::size_t i = 0; i < regions.Regions.size(); ++i) {
        const TSrsRegion& region = regions.Regions[i];
        const TRegionAtInstant now =
            RotateRegion(atInstant, region.Latitude, regions.Places[i], regions.ValidJulianDate, law);
        if (now.Visible)
            inView.push_back({region.Number, region.Section == TSrsSection::Spotted, now.X, now.Y});
    }
    return inView;
}

}  // namespace tavro

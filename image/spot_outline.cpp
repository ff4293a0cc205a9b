// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/spot_outline.hpp"

namespace tavro {

TSpotArea AreaOfOutline(const std::vector<TPixelPoint>&, const TLimbCircle&, const TObservation&) {
  TSpotArea area;
  area.failure = "The outline area is not built yet.";
  return area;
}

TSpotRegion GrowSpotRegion(const TPixelImage&, const TLimbCircle&, const TObservation&, TPixelPoint,
                           double, TConnectivity) {
  TSpotRegion region;
  region.area.failure = "The region growing is not built yet.";
  return region;
}

}  // namespace tavro

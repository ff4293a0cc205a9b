// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/limb_fit.hpp"

namespace tavro {

TImageKind GuessImageKind(const TPixelImage&) { return TImageKind::BrightDisk; }

TLimbFit FitLimb(const TPixelImage&, TImageKind kind) {
  TLimbFit fit;
  fit.kind = kind;
  fit.failure = "The limb fit is not built yet.";
  return fit;
}

TLimbFit FitLimbThroughPoints(const std::vector<TPixelPoint>&, TImageKind kind) {
  TLimbFit fit;
  fit.kind = kind;
  fit.failure = "The limb fit is not built yet.";
  return fit;
}

}  // namespace tavro

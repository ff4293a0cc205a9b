// SPDX-License-Identifier: GPL-3.0-or-later
// The limb fit of a 24-megapixel picture: a photograph of the disk and a
// scanned card, both 6000 x 4000 pixels with 2% noise.
#include <benchmark/benchmark.h>

#include "image/limb_fit.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"

namespace tavro {
namespace {

TPixelImage Picture(bool card) {
    synthetic::TScene scene;
    scene.width = 6000;
    scene.height = 4000;
    scene.card = card;
    scene.centreX = 3010.4;
    scene.centreY = 1985.7;
    scene.radius = 1800.0;
    scene.noise = 0.02;
    scene.spots = {{10.0, 20.0, 2.0, 0.3}, {-15.0, 330.0, 1.5, 0.3}};
    return synthetic::Draw(scene);
}

void FitLimbOf(benchmark::State& state, bool card) {
    const TPixelImage image = Picture(card);
    const TImageKind kind = card ? TImageKind::DrawnCircle : TImageKind::BrightDisk;
    for (auto _ : state) {
        TLimbFit fit = FitLimb(image, kind);
        benchmark::DoNotOptimize(fit);
        if (!fit.found) state.SkipWithError(fit.failure.c_str());
    }
    state.counters["megapixels"] = image.width * static_cast<double>(image.height) / 1e6;
}

void BM_FitLimb_24MegapixelPhoto(benchmark::State& state) { FitLimbOf(state, false); }
void BM_FitLimb_24MegapixelCard(benchmark::State& state) { FitLimbOf(state, true); }

BENCHMARK(BM_FitLimb_24MegapixelPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FitLimb_24MegapixelCard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavro

BENCHMARK_MAIN();

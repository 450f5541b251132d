// The shop background's shrinking, on a large photo (2448 x 3264 pixels of noise, which no step below
// 15000 bytes fits, so the loop walks all six sizes down to 110 x 29.03):
//   BM_BackgroundShrinkLoop           the whole loop, from the photo to its final JPEG
//   BM_Floor_DrawAndEncodeFinalSize   one draw and encode at that final size (the work no loop can avoid)
// Their ratio is the price of finding the size by trying.
#include <benchmark/benchmark.h>

#include "account/BackgroundReduction.h"
#include "platform/graphics/Image.h"
#include "support/TestPhotos.h"

namespace {

const norvi::Image& largePhoto() {
    static const auto photo = norvi::testphotos::noisyPhoto(1, 2448, 3264);
    return *photo;
}

void BM_BackgroundShrinkLoop(benchmark::State& state) {
    const auto& photo = largePhoto();
    for (auto _ : state) {
        auto result = norvi::BackgroundReduction::reduce(photo);
        benchmark::DoNotOptimize(result.jpeg.data());
    }
}
BENCHMARK(BM_BackgroundShrinkLoop)->Unit(benchmark::kMillisecond);

void BM_Floor_DrawAndEncodeFinalSize(benchmark::State& state) {
    const auto& photo = largePhoto();
    const auto final = norvi::BackgroundReduction::reduce(photo);
    for (auto _ : state) {
        auto jpeg = norvi::BackgroundReduction::jpegAt(photo, final.width, final.height);
        benchmark::DoNotOptimize(jpeg.data());
    }
    state.SetLabel(std::to_string(final.width) + " x " + std::to_string(final.height) + ", " +
                   std::to_string(final.jpeg.size()) + " bytes");
}
BENCHMARK(BM_Floor_DrawAndEncodeFinalSize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

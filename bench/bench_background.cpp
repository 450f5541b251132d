// The shop background's shrinking, on a large photo (2448 x 3264 pixels of noise), each beside its floor, one
// draw and encode at the final size (the work no loop can avoid); the ratio is the price of finding the size
// by trying:
//   BM_BackgroundShrinkLoop/15000     the loop as the screens run it (at the encoder's lowest quality the
//                                     first 360 x 150 JPEG already fits, so it draws once)
//   BM_BackgroundShrinkLoop/1         a limit nothing meets: all six sizes down to 110 x 29.03
//   BM_Floor_DrawAndEncodeFinalSize/N the single draw and encode at the size the loop ended with
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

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
    const auto limit = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        auto result = norvi::BackgroundReduction::reduce(photo, limit);
        benchmark::DoNotOptimize(result.jpeg.data());
    }
}
BENCHMARK(BM_BackgroundShrinkLoop)->Arg(15000)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Floor_DrawAndEncodeFinalSize(benchmark::State& state) {
    const auto& photo = largePhoto();
    const auto final = norvi::BackgroundReduction::reduce(photo, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto jpeg = norvi::BackgroundReduction::jpegAt(photo, final.width, final.height);
        benchmark::DoNotOptimize(jpeg.data());
    }
    state.SetLabel(std::to_string(final.width) + " x " + std::to_string(final.height) + ", " +
                   std::to_string(final.jpeg.size()) + " bytes");
}
BENCHMARK(BM_Floor_DrawAndEncodeFinalSize)->Arg(15000)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

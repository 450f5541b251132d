// Nine camera photos chosen for one rated comment: from the picker's choice (the photos go into the photo library
// as the picker puts them) through the library's answers on the main loop to the prepared upload files written,
// for 12-megapixel and 47.6-megapixel photos. The photos are JPEG bytes read lazily, as a picked file is; reading
// them is not timed.
// Peak memory is what /usr/bin/time -v reports for one size (bench_photos --benchmark_filter=/7968/). Making a
// photo takes memory of its own: with NORVI_BENCH_PHOTO_DIR set, each photo is made once and kept there
// (photo-WxH.jpg), and a later run reads it, so its peak is the comment's alone; the files also serve pick-photo.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "social/CommentPhotos.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

constexpr int kPhotos = 9;

// A camera-like JPEG of the size: smooth light with some grain, so it compresses as a photo does.
const std::vector<std::uint8_t>& photoBytes(int width, int height) {
    static std::map<std::pair<int, int>, std::vector<std::uint8_t>> made;
    auto& bytes = made[{width, height}];
    if (!bytes.empty()) return bytes;
    const char* dir = std::getenv("NORVI_BENCH_PHOTO_DIR");
    const std::string kept =
        dir && *dir ? std::string(dir) + "/photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg" : "";
    if (!kept.empty()) {
        std::ifstream in(kept, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>(grain >> 28) - 8;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / height + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp((x + y) * 127 / (width + height) + 64 + noise, 0, 255));
            p[3] = 255;
        }
    }
    bytes = Image::withPixels(width, height, std::move(rgba))->jpegData(90);
    if (!kept.empty())
        std::ofstream(kept, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_NinePhotosIntoAComment(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto& bytes = photoBytes(width, height);
    TempEnvironment env;
    RunLoop::main().useManualClock();
    for (auto _ : state) {
        // Reading the files is the picker's part, before the comment's.
        state.PauseTiming();
        PhotoLibrary::shared().resetForTesting();
        std::vector<std::shared_ptr<Image>> files;
        for (int i = 0; i < kPhotos; ++i) files.push_back(Image::fromData(bytes));
        state.ResumeTiming();
        std::vector<std::string> assets;
        for (const auto& file : files) assets.push_back(PhotoLibrary::shared().addPhoto(file));
        CommentPhotos photos(nullptr);
        photos.replace(assets);
        while (!photos.allArrived()) RunLoop::main().drainPosted();
        if (photos.count() != kPhotos || !photos.writeFiles()) state.SkipWithError("a photo did not arrive");
        std::size_t written = 0;
        for (std::size_t k = 0; k < photos.count(); ++k) written += photos.at(k).jpeg.size();
        state.counters["upload_kb"] = static_cast<double>(written) / 1024;
    }
    state.counters["photo_mb"] = static_cast<double>(bytes.size()) / (1024 * 1024);
    PhotoLibrary::shared().resetForTesting();
}
// 4000 x 3000 and 7968 x 5976 (47.6 megapixels) camera photos.
BENCHMARK(BM_NinePhotosIntoAComment)
    ->Args({4000, 3000})
    ->Args({7968, 5976})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

// Nine camera photos chosen for one rated comment: from the picker's choice (the photos go into the photo library
// as the picker puts them) through the library's answers on the main loop to the prepared upload files written.
//   BM_NinePhotosIntoAComment/W/H 12- and 47.6-megapixel photos of smooth light with some grain, from bytes
//                                 already read (reading them is not timed)
//   BM_NineCameraFilesPicked/W/H  as the console's pick-photo: nine camera files on disk, 4032 x 3024 of about
//                                 6 MB and 8000 x 6000 of about 25 MB each, each made into a picture from its
//                                 file as the console does, then chosen as above
//   BM_Floor_NineReducedDecodes/W/H  its floor: the same nine files read and decoded at the smallest reduced
//                                 size the decoder offers that still covers the fitted size, all nine at once on
//                                 threads of their own; nothing fitted, encoded or written
// On a shared machine compare the pick with its floor in one run, taken in turns:
//   bench_photos --benchmark_filter='Camera|Floor' --benchmark_repetitions=5
//                --benchmark_enable_random_interleaving=true
// Peak memory is what /usr/bin/time -v reports for one benchmark and size (bench_photos
// --benchmark_filter=NineCameraFilesPicked/8000). Making a photo takes memory of its own: with
// NORVI_BENCH_PHOTO_DIR set, each photo is made once and kept there (photo-WxH.jpg, camera-WxH-K.jpg), and a
// later run reads it, so its peak is the comment's alone; the files also serve pick-photo. Without it the camera
// files are made in a temporary folder removed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDecoder.h"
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

// A camera's JPEG: a scene of soft light and fine detail under sensor grain, written at the quality and chroma
// subsampling (4:2:0) a phone camera uses, so a 12-megapixel photo comes to about 6 MB as a camera's does. The
// seed varies the scene.
std::vector<std::uint8_t> cameraJpeg(int width, int height, unsigned seed) {
    constexpr double kTau = 6.283185307179586;
    std::vector<double> across(static_cast<std::size_t>(width)), down(static_cast<std::size_t>(height));
    std::vector<double> detailAcross(across.size()), detailDown(down.size());
    for (int x = 0; x < width; ++x) {
        across[static_cast<std::size_t>(x)] = std::sin(kTau * (2 + seed % 3) * x / width + seed);
        detailAcross[static_cast<std::size_t>(x)] = std::sin(x * 0.21 + seed) + std::sin(x * 0.047);
    }
    for (int y = 0; y < height; ++y) {
        down[static_cast<std::size_t>(y)] = std::cos(kTau * (1 + seed % 4) * y / height);
        detailDown[static_cast<std::size_t>(y)] = std::sin(y * 0.17) + std::sin(y * 0.031 + seed);
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t grain = 2654435761u * (seed + 1);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = &rgba[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, p += 4) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>((grain >> 24) % 81) - 40;  // the sensor's grain, in all channels
            const int tint = static_cast<int>((grain >> 16) & 7) - 3;     // and a little of its own in each
            const int light =
                128 + static_cast<int>(70 * across[static_cast<std::size_t>(x)] * down[static_cast<std::size_t>(y)] +
                                       10 * detailAcross[static_cast<std::size_t>(x)] *
                                           detailDown[static_cast<std::size_t>(y)]);
            p[0] = static_cast<std::uint8_t>(std::clamp(light + noise + tint + 40 * x / width - 20, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(light + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(light + noise - tint + 40 * y / height - 20, 0, 255));
            p[3] = 255;
        }
    }
    return Image::withPixels(width, height, std::move(rgba))->jpegData(90);
}

// The folder the camera files are made in: NORVI_BENCH_PHOTO_DIR, kept, or a temporary one removed at the end.
struct CameraFolder {
    std::string path;
    bool owned = false;
    CameraFolder() {
        const char* dir = std::getenv("NORVI_BENCH_PHOTO_DIR");
        if (dir && *dir) {
            path = dir;
            std::filesystem::create_directories(path);
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "norvi-bench-photos-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
            owned = true;
        }
    }
    ~CameraFolder() {
        std::error_code ec;
        if (owned) std::filesystem::remove_all(path, ec);
    }
};

// Nine camera files of the size, each a scene of its own; an empty list when they cannot be written. Made a
// few at a time, so making them does not take the memory of nine.
const std::vector<std::string>& cameraFiles(int width, int height) {
    static CameraFolder folder;
    static std::map<std::pair<int, int>, std::vector<std::string>> made;
    auto& files = made[{width, height}];
    if (!files.empty() || folder.path.empty()) return files;
    std::vector<std::string> paths;
    for (int k = 0; k < kPhotos; ++k)
        paths.push_back(folder.path + "/camera-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                        std::to_string(k + 1) + ".jpg");
    constexpr int kAtOnce = 3;
    bool written = true;
    for (int first = 0; first < kPhotos; first += kAtOnce) {
        std::vector<std::thread> makers;
        std::vector<char> ok(kAtOnce, 1);
        for (int k = first; k < std::min(first + kAtOnce, kPhotos); ++k) {
            std::error_code ec;
            if (std::filesystem::file_size(paths[static_cast<std::size_t>(k)], ec) > 0 && !ec) continue;
            makers.emplace_back([&, k] {
                const auto bytes = cameraJpeg(width, height, static_cast<unsigned>(k));
                std::ofstream out(paths[static_cast<std::size_t>(k)], std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                ok[static_cast<std::size_t>(k - first)] = static_cast<char>(static_cast<bool>(out));
            });
        }
        for (auto& maker : makers) maker.join();
        written = written && std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
    }
    if (written) files = paths;
    return files;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor: each file read whole and decoded at the smallest reduced size that covers its full-screen size,
// the nine at once, each on a thread of its own. False when one does not decode so.
bool nineReducedDecodes(const std::vector<std::string>& files) {
    std::vector<char> ok(files.size(), 0);
    std::vector<std::thread> decoders;
    for (std::size_t k = 0; k < files.size(); ++k) {
        decoders.emplace_back([&, k] {
            std::ifstream in(files[k], std::ios::binary | std::ios::ate);
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            int width = 0, height = 0;
            if (!in || !ImageDecoder::probe(bytes.data(), bytes.size(), width, height)) return;
            const Size fitted = PhotoLibrary::fullScreenSize(width, height);
            DecodedPicture picture;
            ok[k] =
                ImageDecoder::decodeAtLeast(bytes.data(), bytes.size(), Image::kMaxPixels,
                                            static_cast<int>(fitted.width), static_cast<int>(fitted.height), picture) &&
                picture.width < width;
        });
    }
    for (auto& decoder : decoders) decoder.join();
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

// The time is the pick's, from reading the files to the upload files written.
void BM_NineCameraFilesPicked(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto& files = cameraFiles(width, height);
    if (files.size() != static_cast<std::size_t>(kPhotos)) {
        state.SkipWithError("the camera files could not be made");
        return;
    }
    TempEnvironment env;
    for (auto _ : state) {
        PhotoLibrary::shared().resetForTesting();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> assets;
        for (const auto& file : files) assets.push_back(PhotoLibrary::shared().addPhoto(Image::fromFileOnDisk(file)));
        CommentPhotos photos(nullptr);
        photos.replace(assets);
        // As the console settles: the main loop sleeps until an answer is posted.
        while (!photos.allArrived()) RunLoop::main().runOnce(0.02);
        if (photos.count() != kPhotos || !photos.writeFiles()) {
            state.SkipWithError("a photo did not arrive");
            break;
        }
        state.SetIterationTime(secondsSince(start));
        std::size_t written = 0;
        for (std::size_t k = 0; k < photos.count(); ++k) written += photos.at(k).jpeg.size();
        state.counters["upload_kb"] = static_cast<double>(written) / 1024;
    }
    PhotoLibrary::shared().resetForTesting();
    std::error_code ec;
    state.counters["photo_mb"] = static_cast<double>(std::filesystem::file_size(files.front(), ec)) / (1024 * 1024);
}

void BM_Floor_NineReducedDecodes(benchmark::State& state) {
    const auto& files = cameraFiles(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (files.size() != static_cast<std::size_t>(kPhotos)) {
        state.SkipWithError("the camera files could not be made");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!nineReducedDecodes(files)) {
            state.SkipWithError("a camera file did not decode at a reduced size");
            break;
        }
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_NineCameraFilesPicked)
    ->Args({4032, 3024})
    ->Args({8000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_Floor_NineReducedDecodes)
    ->Args({4032, 3024})
    ->Args({8000, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

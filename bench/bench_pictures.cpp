// Picture decoding and GIF composition. Each group has a floor measured in the same run:
//   BM_Floor_CopyPixels        copying the decoded bytes of a 640 x 640 picture (what any decoder must write)
//   BM_Floor_DecodeCanvasPng   decoding one 1000 x 1000 PNG: the hostile GIFs' canvas, decoded once
// BM_DrawJpeg640At160 against BM_Floor_CopyPixels and BM_DrawJpeg640At160FullDecode: a picture first drawn
// smaller than its pixels is decoded at the size shown.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "widgets/NVGIFImageView.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes benchGifFixture(const char* name) {
    std::ifstream in(std::string(NORVI_TEST_FIXTURES) + "/gif/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::shared_ptr<norvi::Image> benchPicture(int w, int h) {
    norvi::GraphicsContext ctx(norvi::Size(w, h));
    for (int i = 0; i < 16; ++i) {
        ctx.setFillColor(norvi::Color::rgb(i * 15, 255 - i * 13, (i * 71) % 256));
        ctx.fillEllipseInRect(norvi::Rect(i * w / 20.0, i * h / 24.0, w / 3.0, h / 4.0));
    }
    return ctx.snapshot();
}

void BM_Floor_CopyPixels(benchmark::State& state) {
    Bytes src(640 * 640 * 4, 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_Floor_CopyPixels);

void BM_DecodePng640(benchmark::State& state) {
    const Bytes png = benchPicture(640, 640)->pngData();
    for (auto _ : state) benchmark::DoNotOptimize(norvi::Image::decodeData(png));
}
BENCHMARK(BM_DecodePng640)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg640(benchmark::State& state) {
    const Bytes jpeg = benchPicture(640, 640)->jpegData(85);
    for (auto _ : state) benchmark::DoNotOptimize(norvi::Image::decodeData(jpeg));
}
BENCHMARK(BM_DecodeJpeg640)->Unit(benchmark::kMillisecond);

// A 640 x 640 JPEG first drawn 160 x 160 pixels (a list row's thumbnail); fullDecode: from the picture decoded
// at full size, as every first draw did before, else decoded at the size shown (a quarter).
void drawJpeg640At160(benchmark::State& state, bool fullDecode) {
    const Bytes jpeg = benchPicture(640, 640)->jpegData(85);
    norvi::GraphicsContext canvas(norvi::Size(160, 160));
    for (auto _ : state) {
        auto image = fullDecode ? norvi::Image::decodeData(jpeg) : norvi::Image::fromData(jpeg);
        canvas.drawImage(*image, norvi::Rect(0, 0, 160, 160));
        benchmark::DoNotOptimize(image.get());
    }
}
void BM_DrawJpeg640At160(benchmark::State& state) { drawJpeg640At160(state, false); }
BENCHMARK(BM_DrawJpeg640At160)->Unit(benchmark::kMillisecond);
void BM_DrawJpeg640At160FullDecode(benchmark::State& state) { drawJpeg640At160(state, true); }
BENCHMARK(BM_DrawJpeg640At160FullDecode)->Unit(benchmark::kMillisecond);

// The decode alone for that draw, beside BM_DecodeJpeg640 (the full decode every first draw made before).
void BM_DecodeJpeg640For160(benchmark::State& state) {
    const Bytes jpeg = benchPicture(640, 640)->jpegData(85);
    for (auto _ : state) {
        auto image = norvi::Image::fromData(jpeg);
        benchmark::DoNotOptimize(image->pixelsForDrawing(160, 160).rgba);
    }
}
BENCHMARK(BM_DecodeJpeg640For160)->Unit(benchmark::kMillisecond);

// Made from file bytes: only the header is read until the picture is drawn.
void BM_ImageFromDataUndrawn(benchmark::State& state) {
    const Bytes png = benchPicture(640, 640)->pngData();
    for (auto _ : state) benchmark::DoNotOptimize(norvi::Image::fromData(png));
}
BENCHMARK(BM_ImageFromDataUndrawn);

void BM_Floor_DecodeCanvasPng(benchmark::State& state) {
    const Bytes png = benchPicture(1000, 1000)->pngData();
    for (auto _ : state) benchmark::DoNotOptimize(norvi::Image::decodeData(png));
}
BENCHMARK(BM_Floor_DecodeCanvasPng)->Unit(benchmark::kMillisecond);

void benchCompose(benchmark::State& state, const char* file) {
    const Bytes gif = benchGifFixture(file);
    std::size_t frames = 0;
    for (auto _ : state) {
        auto composition = norvi::NVGIFImageView::compose(norvi::NVGIFImageView::getGifFrames(gif));
        frames = composition.images.size();
        benchmark::DoNotOptimize(composition.images.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}

// 94 KB: 4,096 one-pixel frames on a 1000 x 1000 screen.
void BM_ComposeHostileManyFrames(benchmark::State& state) { benchCompose(state, "hostile_many_frames.gif"); }
BENCHMARK(BM_ComposeHostileManyFrames)->Unit(benchmark::kMillisecond);

// 394 bytes: sixteen one-pixel frames on a 4000 x 4000 screen.
void BM_ComposeHostileLargeScreen(benchmark::State& state) { benchCompose(state, "hostile_large_screen.gif"); }
BENCHMARK(BM_ComposeHostileLargeScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

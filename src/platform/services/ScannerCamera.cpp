/*
 * Simulates the scanner camera as one shared object: frames are handed to it and decoded with the
 * zbar library. start() loads the library and opens a run with a new token, and stop() closes it.
 * deliverFrame decodes each frame within the current crop and, when symbols are found, posts the
 * callback to the main run loop. The posted callback holds only a weak pointer to that run's
 * token. deliverPictureInCrop builds a frame with frameWithPicture and sends it through the same
 * path. decode turns the pixels to grey over white and runs a zbar scanner with every symbology
 * enabled.
 */
#include "platform/services/ScannerCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/ZbarFunctions.h"
#include "platform/services/ZbarLibrary.h"

namespace norvi {

ScannerCamera& ScannerCamera::shared() {
    static ScannerCamera camera;
    return camera;
}

void ScannerCamera::start() {
    // The decoder's library is opened with the camera, not at launch (a missing one is told once).
    ZbarLibrary::load();
    running_ = true;
    // The lambdas hold only weak pointers, so runToken_ is the token's one owner. Replacing it
    // expires every callback posted in an earlier run.
    runToken_ = std::make_shared<int>(0);
}

void ScannerCamera::stop() {
    running_ = false;
    runToken_ = std::make_shared<int>(0);
}

void ScannerCamera::setTorchMode(TorchMode mode) {
    torch_ = mode;
    // Each call is recorded, even one that repeats the current mode.
    torchChanges_.push_back(mode);
}

std::vector<ScannedSymbol> ScannerCamera::deliverFrame(const std::shared_ptr<Image>& frame) {
    // Rejected frames return before the count, so deliveredFrameCount counts only frames that were
    // decoded.
    if (!running_ || !frame) return {};
    ++delivered_;
    auto symbols = decode(*frame, crop_);
    if (!symbols.empty()) {
        std::weak_ptr<int> token = runToken_;
        // The symbols are captured by value, so the callback gets its own copy. Running state and
        // the token are checked again when the callback runs, not when it is posted.
        RunLoop::main().post([this, token, symbols] {
            if (token.expired() || !running_ || !callback_) return;
            SymbolsCallback callback = callback_;  // the callback may replace itself
            callback(symbols);
        });
    }
    return symbols;
}

std::vector<ScannedSymbol> ScannerCamera::deliverPictureInCrop(const Image& picture) {
    if (!running_) return {};
    // The frame is always 640×1136 with the picture placed in the current crop, and it is then
    // decoded within that same crop.
    return deliverFrame(frameWithPicture(picture, crop_, kFrameWidth, kFrameHeight));
}

std::shared_ptr<Image> ScannerCamera::frameWithPicture(const Image& picture, const Rect& region, int frameWidth,
                                                       int frameHeight) {
    // A null frame reaches deliverFrame as no frame, so it returns nothing.
    if (frameWidth <= 0 || frameHeight <= 0) return nullptr;
    // An opaque white RGBA frame, four bytes per pixel, all set to 255.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(frameWidth) * frameHeight * 4, 255);
    const int pw = picture.pixelWidth();
    const int ph = picture.pixelHeight();
    const bool finite = std::isfinite(region.origin.x) && std::isfinite(region.origin.y) &&
                        std::isfinite(region.size.width) && std::isfinite(region.size.height);
    if (picture.hasPixels() && pw > 0 && ph > 0 && finite) {
        const double rx0 = std::clamp(region.origin.x, 0.0, 1.0) * frameWidth;
        const double ry0 = std::clamp(region.origin.y, 0.0, 1.0) * frameHeight;
        const double rx1 = std::clamp(region.origin.x + region.size.width, 0.0, 1.0) * frameWidth;
        const double ry1 = std::clamp(region.origin.y + region.size.height, 0.0, 1.0) * frameHeight;
        // The smaller ratio makes the picture fit. For example, crop (0.25, 0.25, 0.5, 0.5) gives
        // a 320×568 box; a 100×100 picture then gets scale 3.2 and is drawn 320×320 at (160, 408).
        const double scale = std::min((rx1 - rx0) / pw, (ry1 - ry0) / ph);
        // A region of zero or negative width or height after clamping gives a scale of zero or
        // below, so the frame stays plain white.
        if (scale > 0) {
            const int dw = std::max(1, static_cast<int>(pw * scale));
            const int dh = std::max(1, static_cast<int>(ph * scale));
            const int dx = static_cast<int>(rx0 + ((rx1 - rx0) - dw) / 2);
            const int dy = static_cast<int>(ry0 + ((ry1 - ry0) - dh) / 2);
            const auto& src = picture.pixels();
            for (int y = 0; y < dh; ++y) {
                const int fy = dy + y;
                if (fy < 0 || fy >= frameHeight) continue;
                // Nearest source row, capped at the last row so rounding never reads past the
                // picture.
                const int sy = std::min(ph - 1, static_cast<int>(y / scale));
                for (int x = 0; x < dw; ++x) {
                    const int fx = dx + x;
                    if (fx < 0 || fx >= frameWidth) continue;
                    const int sx = std::min(pw - 1, static_cast<int>(x / scale));
                    const std::uint8_t* s = &src[(static_cast<std::size_t>(sy) * pw + sx) * 4];
                    std::uint8_t* d = &px[(static_cast<std::size_t>(fy) * frameWidth + fx) * 4];
                    // Blends over white. For example, a black pixel with alpha 128 becomes 127 in
                    // each channel.
                    const double a = s[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        d[c] = static_cast<std::uint8_t>(std::lround(s[c] * a + 255.0 * (1 - a)));
                    }
                    d[3] = 255;
                }
            }
        }
    }
    return Image::withPixels(frameWidth, frameHeight, std::move(px));
}

std::vector<ScannedSymbol> ScannerCamera::decode(const Image& frame, const Rect& crop) {
    using namespace zbar;  // the C API's types and constants, which the header puts in a namespace for C++
    const int w = frame.pixelWidth();
    const int h = frame.pixelHeight();
    // An image without pixels, or with no area, gives no symbols.
    if (!frame.hasPixels() || w <= 0 || h <= 0) return {};
    if (!std::isfinite(crop.origin.x) || !std::isfinite(crop.origin.y) || !std::isfinite(crop.size.width) ||
        !std::isfinite(crop.size.height)) {
        return {};
    }
    const double nx0 = std::clamp(crop.origin.x, 0.0, 1.0);
    const double ny0 = std::clamp(crop.origin.y, 0.0, 1.0);
    const double nx1 = std::clamp(crop.origin.x + crop.size.width, 0.0, 1.0);
    const double ny1 = std::clamp(crop.origin.y + crop.size.height, 0.0, 1.0);
    // Floor at the start edge and ceil at the far edge keep partly covered pixels. For example,
    // with w = 100, 0.255…0.745 becomes columns 25…75, so cw is 50.
    const int x0 = static_cast<int>(std::floor(nx0 * w));
    const int y0 = static_cast<int>(std::floor(ny0 * h));
    const int x1 = static_cast<int>(std::ceil(nx1 * w));
    const int y1 = static_cast<int>(std::ceil(ny1 * h));
    const int cw = x1 - x0;
    const int ch = y1 - y0;
    // A crop that is empty or inverted after clamping decodes nothing.
    if (cw <= 0 || ch <= 0) return {};
    // Null when the library could not be loaded; scanning then finds nothing.
    const ZbarFunctions* z = ZbarLibrary::functions();
    if (!z) return {};

    // Y800: one grey byte per pixel, owned by zbar (freed with zbar_image_free_data).
    auto* grey = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(cw) * ch));
    if (!grey) return {};
    const auto& px = frame.pixels();
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y0 + y) * w + (x0 + x)) * 4;
            // Blends over white as frameWithPicture does, then weighs the channels 0.299, 0.587
            // and 0.114 into grey.
            const double a = px[i + 3] / 255.0;
            const double r = px[i] * a + 255.0 * (1 - a);
            const double g = px[i + 1] * a + 255.0 * (1 - a);
            const double b = px[i + 2] * a + 255.0 * (1 - a);
            grey[static_cast<std::size_t>(y) * cw + x] =
                static_cast<std::uint8_t>(std::lround(std::clamp(0.299 * r + 0.587 * g + 0.114 * b, 0.0, 255.0)));
        }
    }

    std::vector<ScannedSymbol> symbols;
    zbar_image_scanner_t* scanner = z->image_scanner_create();
    zbar_image_t* image = z->image_create();
    // The grey buffer has not been handed to zbar yet, so it is freed here.
    if (!scanner || !image) {
        if (scanner) z->image_scanner_destroy(scanner);
        if (image) z->image_destroy(image);
        std::free(grey);
        return {};
    }
    // ZBAR_NONE with ZBAR_CFG_ENABLE turns on every symbology the library knows.
    z->image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    z->image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    z->image_set_size(image, static_cast<unsigned>(cw), static_cast<unsigned>(ch));
    // From here the image owns grey, and image_destroy frees it through image_free_data, so it
    // must not be freed again here.
    z->image_set_data(image, grey, static_cast<unsigned long>(cw) * ch, z->image_free_data);
    // A result of zero or below means no symbols or an error, and both give an empty list.
    if (z->scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* s = z->image_first_symbol(image); s; s = z->symbol_next(s)) {
            const char* data = z->symbol_get_data(s);
            const unsigned length = z->symbol_get_data_length(s);
            const char* name = z->get_symbol_name(z->symbol_get_type(s));
            // The data is copied with its length, so NUL bytes inside it survive. Since both
            // strings are copied, the results outlive the zbar objects destroyed below.
            symbols.push_back(ScannedSymbol{name ? name : "", data ? std::string(data, length) : std::string()});
        }
    }
    z->image_destroy(image);
    z->image_scanner_destroy(scanner);
    return symbols;
}

// The new token drops any callback still waiting on the run loop. The loaded library stays loaded.
void ScannerCamera::resetForTesting() {
    running_ = false;
    torch_ = TorchMode::Off;
    torchChanges_.clear();
    crop_ = Rect(0, 0, 1, 1);
    callback_ = nullptr;
    delivered_ = 0;
    runToken_ = std::make_shared<int>(0);
}

}  // namespace norvi

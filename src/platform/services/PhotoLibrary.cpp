#include "platform/services/PhotoLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

// The screen's size in pixels: what a full-screen image fits inside.
Size screenPixels() {
    const Screen& screen = Screen::main();
    return Size(std::floor(screen.bounds().width() * screen.scale()),
                std::floor(screen.bounds().height() * screen.scale()));
}

// The size scaled down, its aspect kept, to fit inside the fit size; the size itself when it fits already.
Size fittedSize(int width, int height, double fitWidth, double fitHeight) {
    if (width <= 0 || height <= 0 || fitWidth < 1 || fitHeight < 1 || (width <= fitWidth && height <= fitHeight))
        return Size(width, height);
    const double factor = std::min(fitWidth / width, fitHeight / height);
    return Size(std::max(1L, std::lround(width * factor)), std::max(1L, std::lround(height * factor)));
}

// The photo scaled down, its aspect kept, to fit inside the size; the photo itself when it fits already.
std::shared_ptr<Image> fitInside(const std::shared_ptr<Image>& photo, double fitWidth, double fitHeight) {
    if (!photo) return photo;
    const int width = photo->pixelWidth(), height = photo->pixelHeight();
    const Size fitted = fittedSize(width, height, fitWidth, fitHeight);
    const int w = static_cast<int>(fitted.width), h = static_cast<int>(fitted.height);
    if (w == width && h == height) return photo;
    // A JPEG decodes at a reduced size no smaller than the fitted one; each fitted pixel is then the mean of
    // the source pixels it covers.
    const Image::DrawPixels source = photo->pixelsForDrawing(w, h);
    if (!source.rgba || source.rgba->empty()) return Image::withSize(Size(w, h), 1.0);
    const auto span = [](int i, int fitted, int sourceSize) {
        const int from = static_cast<int>(static_cast<long long>(i) * sourceSize / fitted);
        const int to = static_cast<int>(static_cast<long long>(i + 1) * sourceSize / fitted);
        return std::pair{from, std::max(to, from + 1)};
    };
    std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) columns[static_cast<std::size_t>(x)] = span(x, w, source.width);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const std::uint8_t* from = source.rgba->data();
    for (int y = 0; y < h; ++y) {
        const auto [top, bottom] = span(y, h, source.height);
        for (int x = 0; x < w; ++x) {
            const auto [left, right] = columns[static_cast<std::size_t>(x)];
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                const std::uint8_t* p = from + (static_cast<std::size_t>(sy) * source.width + left) * 4;
                for (int sx = left; sx < right; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const std::uint32_t count = static_cast<std::uint32_t>((bottom - top) * (right - left));
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return Image::withPixels(w, h, std::move(rgba), 1.0);
}

}  // namespace

PhotoLibrary::PhotoLibrary() {
    for (auto& worker : workers_) worker = std::make_unique<SerialQueue>(SerialQueue::AtEnd::DropQueued);
}

PhotoLibrary::~PhotoLibrary() = default;

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

std::string PhotoLibrary::addPhoto(std::shared_ptr<Image> photo) {
    std::string address = "assets-library://asset/asset.JPG?id=" + std::to_string(photos_.size() + 1);
    photos_.emplace_back(address, std::move(photo));
    return address;
}

std::vector<std::string> PhotoLibrary::addresses() const {
    std::vector<std::string> list;
    list.reserve(photos_.size());
    for (const auto& photo : photos_) list.push_back(photo.first);
    return list;
}

void PhotoLibrary::assetForURL(const std::string& address, Found found, Failed failed) {
    Ask ask{address, std::move(found), std::move(failed)};
    if (holds_) {
        held_.push_back(std::move(ask));
        return;
    }
    answer(std::move(ask));
}

std::shared_ptr<Image> PhotoLibrary::fullScreenImage(const std::shared_ptr<Image>& photo) {
    const Size pixels = screenPixels();
    return fitInside(photo, pixels.width, pixels.height);
}

Size PhotoLibrary::fullScreenSize(int pixelWidth, int pixelHeight) {
    const Size pixels = screenPixels();
    return fittedSize(pixelWidth, pixelHeight, pixels.width, pixels.height);
}

void PhotoLibrary::answer(Ask ask) {
    std::shared_ptr<Image> photo;
    if (!failing_.count(ask.address)) {
        const auto it =
            std::find_if(photos_.begin(), photos_.end(), [&](const auto& entry) { return entry.first == ask.address; });
        if (it != photos_.end()) photo = it->second;
    }
    // The callbacks move on to the main loop, so whatever they hold is let go there.
    auto deliver = [generation = generation_, found = std::move(ask.found),
                    failed = std::move(ask.failed)](std::shared_ptr<Image> image) mutable {
        RunLoop::main().post(
            [generation, image = std::move(image), found = std::move(found), failed = std::move(failed)] {
                if (generation != PhotoLibrary::shared().generation_) return;  // reset since
                if (image) {
                    if (found) found(image);
                } else if (failed) {
                    failed();
                }
            });
    };
    const Size fit = screenPixels();
    if (!photo || (photo->pixelWidth() <= fit.width && photo->pixelHeight() <= fit.height)) {
        deliver(photo);
        return;
    }
    // Fitting decodes the photo: on a worker, the workers taken in turn.
    auto& worker = *workers_[nextWorker_++ % kWorkers];
    ++fitting_;
    worker.enqueue([this, photo, fit, deliver = std::move(deliver)]() mutable {
        // A photo that no longer decodes (its file gone or damaged) fails.
        auto fitted = fitInside(photo, fit.width, fit.height);
        deliver(fitted && fitted->hasPixels() ? std::move(fitted) : nullptr);
        --fitting_;  // after the answer is posted, so a look in between finds one or the other
    });
}

void PhotoLibrary::waitUntilFittedForTesting() {
    for (auto& worker : workers_) worker->waitUntilIdle();
}

void PhotoLibrary::setHoldsAnswersForTesting(bool holds) {
    holds_ = holds;
    if (holds) return;
    auto waiting = std::move(held_);
    held_.clear();
    for (auto& ask : waiting) answer(std::move(ask));
}

bool PhotoLibrary::answerHeldForTesting(const std::string& address) {
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Ask& ask) { return ask.address == address; });
    if (it == held_.end()) return false;
    Ask ask = std::move(*it);
    held_.erase(it);
    answer(std::move(ask));
    return true;
}

void PhotoLibrary::setFailsForTesting(const std::string& address, bool fails) {
    if (fails)
        failing_.insert(address);
    else
        failing_.erase(address);
}

void PhotoLibrary::resetForTesting() {
    waitUntilFittedForTesting();
    ++generation_;
    photos_.clear();
    held_.clear();
    failing_.clear();
    holds_ = false;
}

}  // namespace norvi

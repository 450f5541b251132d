#include "widgets/NVGIFImageView.h"

#include "platform/net/ImageLoader.h"

#include <fstream>
#include <iterator>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a GIF stream front to back; a read that would pass the end fails and leaves the position alone.
class GifReader {
  public:
    explicit GifReader(const Bytes& data) : data_(data) {}
    bool read(std::size_t n, Bytes& out) {
        if (n > data_.size() - pos_) return false;
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }
    bool byte(std::uint8_t& b) {
        if (pos_ >= data_.size()) return false;
        b = data_[pos_++];
        return true;
    }
    // Copies data sub-blocks (size byte, bytes) up to and with the zero-size terminator.
    bool subBlocks(Bytes* out) {
        for (;;) {
            std::uint8_t size = 0;
            if (!byte(size)) return false;
            if (out) out->push_back(size);
            if (size == 0) return true;
            Bytes block;
            if (!read(size, block)) return false;
            if (out) out->insert(out->end(), block.begin(), block.end());
        }
    }

  private:
    const Bytes& data_;
    std::size_t pos_ = 0;
};

std::size_t tableSize(int sizeCode) {
    return 3u * (1u << (sizeCode + 1));
}

std::vector<AnimatedGifFrame> splitGif(const Bytes& gif) {
    std::vector<AnimatedGifFrame> frames;
    GifReader in(gif);
    Bytes signature, screen, global;
    if (!in.read(6, signature) || !in.read(7, screen)) return frames;
    const std::uint8_t screenPacked = screen[4];
    const bool globalFlag = screenPacked & 0x80;
    const int globalCode = screenPacked & 0x07;
    const bool globalSorted = screenPacked & 0x08;
    if (globalFlag && !in.read(tableSize(globalCode), global)) return frames;

    for (;;) {
        std::uint8_t introducer = 0;
        if (!in.byte(introducer) || introducer == 0x3B) break;
        if (introducer == 0x21) {
            // Extensions are skipped by their sub-blocks, so the bytes of a comment or an application block
            // are never taken for an image; a Graphic Control Extension starts a frame.
            std::uint8_t label = 0, size = 0;
            if (!in.byte(label)) break;
            if (label == 0xF9) {
                if (!in.byte(size)) break;
                if (size == 4) {
                    Bytes rest;
                    if (!in.read(5, rest)) break;
                    if (frames.size() >= NVGIFImageView::kMaxFrames) return frames;
                    AnimatedGifFrame frame;
                    frame.disposalMethod = (rest[0] >> 2) & 7;
                    frame.delay = rest[1] + 256.0 * rest[2];
                    frame.header = {0x21, 0xF9, 0x04};
                    frame.header.insert(frame.header.end(), rest.begin(), rest.end());
                    frames.push_back(std::move(frame));
                    // A well-formed extension ends with its terminator; anything else is skipped as blocks.
                    if (rest[4] != 0 && !in.subBlocks(nullptr)) break;
                    continue;
                }
                Bytes skip;
                if (!in.read(size, skip) || !in.subBlocks(nullptr)) break;
                continue;
            }
            if (!in.subBlocks(nullptr)) break;
            continue;
        }
        if (introducer != 0x2C) continue;

        Bytes descriptor;
        if (!in.read(9, descriptor)) break;
        const std::uint8_t packed = descriptor[8];
        const bool localFlag = packed & 0x80;
        const int code = localFlag ? (packed & 0x07) : globalCode;
        const bool sorted = localFlag ? (packed & 0x20) : globalSorted;
        Bytes table;
        if (localFlag) {
            if (!in.read(tableSize(code), table)) break;
        } else {
            table = global;
            // No table at all: the frame's file still needs one of the size it announces.
            table.resize(tableSize(code), 0);
        }
        Bytes image;
        std::uint8_t minCodeSize = 0;
        if (!in.byte(minCodeSize)) break;
        image.push_back(minCodeSize);
        if (!in.subBlocks(&image)) break;
        // An image before the first Graphic Control Extension has no frame.
        if (frames.empty()) continue;

        AnimatedGifFrame& frame = frames.back();
        auto u16 = [&](int at) { return descriptor[at] | (descriptor[at + 1] << 8); };
        frame.area = Rect(u16(0), u16(2), u16(4), u16(6));
        Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
        Bytes lsd = screen;
        lsd[4] = static_cast<std::uint8_t>(0x80 | (sorted ? 0x08 : 0) | code | (screen[4] & 0x70));
        screen = lsd;
        file.insert(file.end(), lsd.begin(), lsd.end());
        file.insert(file.end(), table.begin(), table.end());
        file.insert(file.end(), frame.header.begin(), frame.header.end());
        file.push_back(0x2C);
        file.insert(file.end(), descriptor.begin(), descriptor.end() - 1);
        file.push_back(packed & 0x40);
        file.insert(file.end(), image.begin(), image.end());
        file.push_back(0x3B);
        frame.data = std::move(file);
    }
    return frames;
}

}  // namespace

NVGIFImageView::NVGIFImageView(std::shared_ptr<Image> placeholder,
                               std::weak_ptr<NVGIFImageViewDelegate> delegate)
    : placeholderImage_(std::move(placeholder)), delegate_(std::move(delegate)) {
    setImage(placeholderImage_);
}

bool NVGIFImageView::isGifImage(const Bytes& data) {
    return data.size() >= 4 && data[0] == 0x47 && data[1] == 0x49 && data[2] == 0x46 && data[3] == 0x38;
}

std::vector<AnimatedGifFrame> NVGIFImageView::getGifFrames(const Bytes& data) {
    if (!isGifImage(data)) return {};
    return splitGif(data);
}

std::shared_ptr<NVGIFImageView> NVGIFImageView::initWithGIFData(const Bytes& data) {
    if (data.size() < 4) return nullptr;
    auto view = std::make_shared<NVGIFImageView>();
    view->setGIFImageData(data);
    return view;
}

std::shared_ptr<NVGIFImageView> NVGIFImageView::initWithGIFFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithGIFData(data);
}

void NVGIFImageView::showPlaceholder() {
    stopAnimating();
    setAnimationImages({});
    setImage(placeholderImage_);
}

NVGIFImageView::~NVGIFImageView() { ImageLoader::shared().removeObserver(this); }

void NVGIFImageView::setImageURL(const std::optional<std::string>& url) {
    auto& loader = ImageLoader::shared();
    if (imageURL_) {
        loader.removeObserver(this, *imageURL_);
        imageURL_.reset();
    }
    if (!url) {
        showPlaceholder();
        return;
    }
    imageURL_ = url;
    loader.removeObserver(this);
    std::weak_ptr<View> weak = weak_from_this();
    auto cached = loader.dataForURL(*url, this, [weak](const ImageNotice& notice) {
        auto self = std::static_pointer_cast<NVGIFImageView>(weak.lock());
        if (!self) return;
        if (notice.ok() && notice.data)
            self->imageLoaded(notice.url, *notice.data);
        else
            self->imageLoadFailed(notice.url, notice.error.value_or("no data"));
    });
    if (!cached) {
        showPlaceholder();
        return;
    }
    setGIFImageData(*cached);
    if (auto d = delegate()) d->imageViewLoadedImage(*this);
}

void NVGIFImageView::cancelImageLoad() {
    if (imageURL_) ImageLoader::shared().removeObserver(this, *imageURL_);
}

void NVGIFImageView::imageLoaded(const std::string& url, const Bytes& bytes) {
    if (!imageURL_ || *imageURL_ != url) return;
    auto keep = weak_from_this().lock();
    setGIFImageData(bytes);
    setNeedsDisplay();
    if (auto d = delegate()) d->imageViewLoadedImage(*this);
}

void NVGIFImageView::imageLoadFailed(const std::string& url, const std::string& error) {
    if (!imageURL_ || *imageURL_ != url) return;
    if (auto d = delegate()) d->imageViewFailedToLoadImage(*this, error);
}

void NVGIFImageView::showStill(const Bytes& bytes) {
    stopAnimating();
    setAnimationImages({});
    if (auto still = Image::fromData(bytes)) setImage(still);
}

void NVGIFImageView::setGIFImageData(const Bytes& bytes) {
    if (bytes.size() < 4) return;
    if (!GIF_disable_ && isGifImage(bytes)) {
        auto frames = splitGif(bytes);
        if (!frames.empty()) {
            frames_ = std::move(frames);
            if (loadImageData()) return;
        }
    }
    showStill(bytes);
}

void NVGIFImageView::setGIF_frames(std::vector<AnimatedGifFrame> frames) {
    frames_ = std::move(frames);
    loadImageData();
}

std::optional<Bytes> NVGIFImageView::getFrameAsDataAtIndex(std::size_t index) const {
    if (index >= frames_.size()) return std::nullopt;
    return frames_[index].data;
}

std::shared_ptr<Image> NVGIFImageView::getFrameAsImageAtIndex(std::size_t index) const {
    if (index >= frames_.size() || frames_[index].data.empty()) return nullptr;
    return Image::fromData(frames_[index].data);
}

bool NVGIFImageView::loadImageData() {
    // The logical screen of every frame file is the same, so one too large is refused before decoding.
    for (auto& frame : frames_) {
        const Bytes& d = frame.data;
        if (d.size() < 10) continue;
        std::int64_t w = d[6] | (d[7] << 8), h = d[8] | (d[9] << 8);
        if (w * h > kMaxCanvasPixels) return false;
    }
    // A frame without a picture (no image followed its extension, or the decoder refused it) draws
    // nothing: its composed picture repeats the canvas as it stands. The canvas takes the size of the
    // first picture that decodes.
    std::shared_ptr<Image> first;
    std::size_t firstIndex = 0;
    for (; firstIndex < frames_.size() && !first; ++firstIndex) first = getFrameAsImageAtIndex(firstIndex);
    if (!first) return false;
    --firstIndex;

    const Size canvasSize(first->pixelWidth(), first->pixelHeight());
    GraphicsContext canvas(canvasSize, 1.0);
    const Rect whole(0, 0, canvasSize.width, canvasSize.height);
    const std::int64_t frameBytes = static_cast<std::int64_t>(canvasSize.width * canvasSize.height * 4);
    std::vector<std::shared_ptr<Image>> composed;
    double totalDelay = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (static_cast<std::int64_t>(composed.size() + 1) * frameBytes > kMaxComposedBytes) break;
        const AnimatedGifFrame& frame = frames_[i];
        auto picture = i == firstIndex ? first : i < firstIndex ? nullptr : getFrameAsImageAtIndex(i);
        const int disposal = frame.disposalMethod;
        std::shared_ptr<Image> before;
        if (disposal == 3) before = canvas.snapshot();
        if (picture) {
            if (disposal >= 1 && disposal <= 3) {
                canvas.drawImage(*picture, whole, frame.area);
            } else {
                canvas.drawImage(*picture, whole);
            }
        }
        totalDelay += frame.delay <= 0 ? 10 : frame.delay;
        composed.push_back(canvas.snapshot());
        if (disposal == 2) {
            canvas.clearRect(frame.area);
        } else if (disposal == 3) {
            canvas.clearRect(frame.area);
            canvas.drawImage(*before, whole);
        }
        canvas.clearOperations();
    }
    if (composed.empty()) return false;
    setImage(composed.front());
    setAnimationImages(composed);
    setAnimationDuration(totalDelay / 100.0);
    setAnimationRepeatCount(0);
    startAnimating();
    return true;
}

}  // namespace norvi

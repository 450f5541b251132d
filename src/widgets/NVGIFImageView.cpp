/*
 * Cuts a GIF stream into one standalone single-picture GIF file per frame, then composes those
 * frames into full-canvas pictures for the image view's frame animation. splitGif does the cutting
 * with a bounded reader, so any read past the end simply ends the split. compose decodes each
 * frame file with the platform decoder and draws it on a canvas according to its disposal method,
 * within pixel and byte budgets. showData picks between composing on the calling thread and
 * composing on GifDecodeQueue. decoding_ is a shared flag that links the view to its one
 * background job, and raising it drops that job.
 */
#include "widgets/NVGIFImageView.h"

#include "platform/net/ImageLoader.h"

#include <fstream>
#include <iterator>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "widgets/GifDecodeQueue.h"

namespace norvi {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a GIF stream front to back; a read that would pass the end fails and leaves the position alone.
class GifReader {
public:
    explicit GifReader(const Bytes& data) : data_(data) {}
    bool read(std::size_t n, Bytes& out) {
        // pos_ never passes the size, so this subtraction cannot wrap; a failed read leaves both
        // the position and out untouched.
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
            // The size bytes are kept too, so out holds the blocks exactly as they stood in the
            // stream, terminator included.
            if (out) out->push_back(size);
            if (size == 0) return true;
            Bytes block;
            if (!read(size, block)) return false;
            if (out) out->insert(out->end(), block.begin(), block.end());
        }
    }

private:
    // The reader keeps only a reference, so the bytes must outlive it; in splitGif they belong to
    // the caller.
    const Bytes& data_;
    std::size_t pos_ = 0;
};

// The logical screen's pixels, read from a GIF file's header (0 when there is none).
std::int64_t gifScreenPixels(const Bytes& d) {
    if (d.size() < 10) return 0;
    // Width is little-endian at bytes 6–7 and height at bytes 8–9, just after the 6-byte
    // signature. A 480 by 270 screen gives 129,600.
    return static_cast<std::int64_t>(d[6] | (d[7] << 8)) * (d[8] | (d[9] << 8));
}

// Three bytes per entry and 2^(code+1) entries: code 0 gives 6 bytes, code 7 gives 768.
std::size_t tableSize(int sizeCode) { return 3u * (1u << (sizeCode + 1)); }

std::vector<AnimatedGifFrame> splitGif(const Bytes& gif) {
    std::vector<AnimatedGifFrame> frames;
    GifReader in(gif);
    Bytes signature, screen, global;
    if (!in.read(6, signature) || !in.read(7, screen)) return frames;
    // Packed byte of the screen descriptor: bit 0x80 is the table flag, 0x08 the sort flag and
    // 0x07 the size code.
    const std::uint8_t screenPacked = screen[4];
    const bool globalFlag = screenPacked & 0x80;
    const int globalCode = screenPacked & 0x07;
    const bool globalSorted = screenPacked & 0x08;
    if (globalFlag && !in.read(tableSize(globalCode), global)) return frames;

    // Walks the blocks until the trailer or the end of the data; a read that fails ends the split
    // with the frames found so far.
    for (;;) {
        std::uint8_t introducer = 0;
        if (!in.byte(introducer) || introducer == 0x3B) break;
        if (introducer == 0x21) {
            // Extensions are skipped by their sub-blocks, so the bytes of a comment or an application block
            // are never taken for an image; a Graphic Control Extension starts a frame.
            std::uint8_t label = 0, size = 0;
            if (!in.byte(label)) break;
            // Only a Graphic Control Extension with the standard 4-byte block makes a frame; one
            // of any other size is skipped.
            if (label == 0xF9) {
                if (!in.byte(size)) break;
                if (size == 4) {
                    Bytes rest;
                    if (!in.read(5, rest)) break;
                    // The cap returns at once, so a stream with more extensions yields exactly
                    // kMaxFrames frames.
                    if (frames.size() >= NVGIFImageView::kMaxFrames) return frames;
                    AnimatedGifFrame frame;
                    // Disposal sits in bits 2–4 of the packed byte. Delay is little-endian in
                    // hundredths of a second: bytes 10 and 0 give 10, a tenth of a second.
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
        // Any other byte is passed over one at a time until a known introducer appears.
        if (introducer != 0x2C) continue;

        Bytes descriptor;
        // Left, top, width and height, two little-endian bytes each, then the packed byte.
        if (!in.read(9, descriptor)) break;
        const std::uint8_t packed = descriptor[8];
        const bool localFlag = packed & 0x80;
        const int code = localFlag ? (packed & 0x07) : globalCode;
        const bool sorted = localFlag ? (packed & 0x20) : globalSorted;
        Bytes table;
        if (localFlag) {
            if (!in.read(tableSize(code), table)) break;
        } else {
            // code equals globalCode here, so a global table read from the stream already has this
            // size.
            table = global;
            // No table at all: the frame's file still needs one of the size it announces.
            table.resize(tableSize(code), 0);
        }
        Bytes image;
        std::uint8_t minCodeSize = 0;
        if (!in.byte(minCodeSize)) break;
        // The minimum code size leads the image data, and its sub-blocks are then copied whole.
        image.push_back(minCodeSize);
        if (!in.subBlocks(&image)) break;
        // An image before the first Graphic Control Extension has no frame.
        if (frames.empty()) continue;

        // The image joins the latest frame; a second image after the same extension overwrites its
        // area and file.
        AnimatedGifFrame& frame = frames.back();
        auto u16 = [&](int at) { return descriptor[at] | (descriptor[at + 1] << 8); };
        frame.area = Rect(u16(0), u16(2), u16(4), u16(6));
        Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
        Bytes lsd = screen;
        // Keeps the colour-resolution bits and turns the frame's table into the file's global
        // table: table flag set, plus its sort flag and size code.
        lsd[4] = static_cast<std::uint8_t>(0x80 | (sorted ? 0x08 : 0) | code | (screen[4] & 0x70));
        screen = lsd;
        file.insert(file.end(), lsd.begin(), lsd.end());
        file.insert(file.end(), table.begin(), table.end());
        file.insert(file.end(), frame.header.begin(), frame.header.end());
        file.push_back(0x2C);
        file.insert(file.end(), descriptor.begin(), descriptor.end() - 1);
        // Only the interlace bit survives, because the table now sits in the screen descriptor
        // rather than after this descriptor.
        file.push_back(packed & 0x40);
        file.insert(file.end(), image.begin(), image.end());
        file.push_back(0x3B);
        frame.data = std::move(file);
    }
    return frames;
}

}  // namespace

NVGIFImageView::NVGIFImageView(std::shared_ptr<Image> placeholder, std::weak_ptr<NVGIFImageViewDelegate> delegate)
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
    // Any bytes of 4 or more are shown, GIF or not, and no delegate is told.
    if (data.size() < 4) return nullptr;
    auto view = std::make_shared<NVGIFImageView>();
    view->setGIFImageData(data);
    return view;
}

std::shared_ptr<NVGIFImageView> NVGIFImageView::initWithGIFFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // The whole file is read into memory; a path that cannot be opened gives no view.
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithGIFData(data);
}

void NVGIFImageView::showPlaceholder() {
    stopAnimating();
    setAnimationImages({});
    setImage(placeholderImage_);
}

NVGIFImageView::~NVGIFImageView() {
    // Raises the flag of any background composition, so neither its work nor its hand-back touches
    // this view.
    cancelDecoding();
    ImageLoader::shared().removeObserver(this);
}

void NVGIFImageView::cancelDecoding() {
    // The flag is shared with the queued job and its main-thread hand-back, so raising it stops
    // both; resetting the pointer makes isDecoding false.
    if (decoding_) *decoding_ = true;
    decoding_.reset();
}

void NVGIFImageView::setImageURL(const std::optional<std::string>& url) {
    auto& loader = ImageLoader::shared();
    if (imageURL_) {
        // The previous address is unregistered first, so a late notice for it cannot reach this
        // view.
        loader.removeObserver(this, *imageURL_);
        imageURL_.reset();
    }
    if (!url) {
        showPlaceholder();
        return;
    }
    imageURL_ = url;
    // Drops any remaining registrations of this view with the loader before the new one is made.
    loader.removeObserver(this);
    // The callback holds only a weak reference, so a notice arriving after the view is gone is
    // dropped.
    std::weak_ptr<View> weak = weak_from_this();
    auto cached = loader.dataForURL(*url, this, [weak](const ImageNotice& notice) {
        auto self = std::static_pointer_cast<NVGIFImageView>(weak.lock());
        if (!self) return;
        if (notice.ok() && notice.data)
            self->imageLoaded(notice.url, *notice.data);
        else
            self->imageLoadFailed(notice.url, notice.error.value_or("no data"));
    });
    // Nothing is cached: the placeholder shows until imageLoaded or imageLoadFailed arrives.
    if (!cached) {
        showPlaceholder();
        return;
    }
    showData(*cached, true);
}

void NVGIFImageView::cancelImageLoad() {
    if (imageURL_) ImageLoader::shared().removeObserver(this, *imageURL_);
    cancelDecoding();
}

void NVGIFImageView::imageLoaded(const std::string& url, const Bytes& bytes) {
    // A notice for any address other than the current one, for example one replaced by
    // setImageURL, is ignored.
    if (!imageURL_ || *imageURL_ != url) return;
    // Keeps the view alive while showData may call the delegate, when the view is owned by a
    // shared pointer.
    auto keep = weak_from_this().lock();
    showData(bytes, true);
    setNeedsDisplay();
}

void NVGIFImageView::imageLoadFailed(const std::string& url, const std::string& error) {
    if (!imageURL_ || *imageURL_ != url) return;
    if (auto d = delegate()) d->imageViewFailedToLoadImage(*this, error);
}

void NVGIFImageView::showStill(const Bytes& bytes) {
    stopAnimating();
    setAnimationImages({});
    // A GIF's still is its first frame on the whole screen: past the canvas bound it is not decoded either.
    if (isGifImage(bytes) && gifScreenPixels(bytes) > kMaxCanvasPixels) return;
    // Bytes the decoder refuses leave the current image in place.
    if (auto still = Image::fromData(bytes)) setImage(still);
}

void NVGIFImageView::showData(const Bytes& bytes, bool tellDelegate) {
    if (bytes.size() < 4) return;
    // Any composition still running for earlier bytes is dropped, so it cannot replace these.
    cancelDecoding();
    auto tell = [this, tellDelegate] {
        if (!tellDelegate) return;
        if (auto d = delegate()) d->imageViewLoadedImage(*this);
    };
    if (!GIF_disable_ && isGifImage(bytes)) {
        auto frames = splitGif(bytes);
        // The work is screen pixels times frames. A 500 by 400 screen with 10 frames gives
        // 2,000,000, above 65,536, so it goes to the background; 100 by 100 with 5 frames gives
        // 50,000 and is composed here.
        const auto work = gifScreenPixels(bytes) * static_cast<std::int64_t>(frames.size());
        if (!frames.empty() && work > kInlineDecodePixels) {
            auto cancelled = std::make_shared<std::atomic<bool>>(false);
            decoding_ = cancelled;
            // The job holds the frames and a copy of the bytes, which are needed for the still
            // fallback when the composition comes back empty.
            auto job = std::make_shared<std::pair<std::vector<AnimatedGifFrame>, Bytes>>(std::move(frames), bytes);
            std::weak_ptr<View> weak = weak_from_this();
            GifDecodeQueue::shared().enqueue([weak, cancelled, job, tellDelegate] {
                // Cancellation is checked before composing, passed into compose and checked again
                // after, so a dropped job stops as soon as it can.
                if (*cancelled) return;
                auto composition = std::make_shared<Composition>(compose(job->first, cancelled.get()));
                if (*cancelled) return;
                RunLoop::main().post([weak, cancelled, job, composition, tellDelegate] {
                    auto self = std::static_pointer_cast<NVGIFImageView>(weak.lock());
                    // The result lands only if the view still lives, the flag was not raised and
                    // no newer job has taken its place.
                    if (!self || *cancelled || self->decoding_ != cancelled) return;
                    self->decoding_.reset();
                    self->frames_ = std::move(job->first);
                    if (composition->images.empty())
                        self->showStill(job->second);
                    else
                        self->play(*composition);
                    if (!tellDelegate) return;
                    if (auto d = self->delegate()) d->imageViewLoadedImage(*self);
                });
            });
            return;
        }
        // On the inline path frames_ is replaced only when the split found frames; an empty
        // composition falls through to the still picture.
        if (!frames.empty()) {
            frames_ = std::move(frames);
            auto composition = compose(frames_);
            if (!composition.images.empty()) {
                play(composition);
                tell();
                return;
            }
        }
    }
    showStill(bytes);
    tell();
}

void NVGIFImageView::setGIF_frames(std::vector<AnimatedGifFrame> frames) {
    // Frames set here replace any background job and are composed on this thread whatever their
    // size; an empty composition leaves the picture as it is.
    cancelDecoding();
    frames_ = std::move(frames);
    auto composition = compose(frames_);
    if (!composition.images.empty()) play(composition);
}

std::optional<Bytes> NVGIFImageView::getFrameAsDataAtIndex(std::size_t index) const {
    if (index >= frames_.size()) return std::nullopt;
    // The frame's standalone GIF file, which is empty when no image followed its extension.
    return frames_[index].data;
}

std::shared_ptr<Image> NVGIFImageView::getFrameAsImageAtIndex(std::size_t index) const {
    if (index >= frames_.size() || frames_[index].data.empty()) return nullptr;
    return Image::decodeData(frames_[index].data, 1.0, kMaxCanvasPixels);
}

void NVGIFImageView::play(const Composition& composition) {
    setImage(composition.images.front());
    setAnimationImages(composition.images);
    // Delays are in hundredths of a second: three frames of 10 give 30, an animation of 0.3
    // seconds.
    setAnimationDuration(composition.totalDelay / 100.0);
    setAnimationRepeatCount(0);
    startAnimating();
}

NVGIFImageView::Composition NVGIFImageView::compose(const std::vector<AnimatedGifFrame>& frames,
                                                    const std::atomic<bool>* cancelled) {
    Composition out;
    // The logical screen of every frame file is the same, so one too large is refused before decoding.
    std::int64_t canvasPixels = 0;
    for (auto& frame : frames) {
        // The first frame file long enough to hold a screen descriptor sets the canvas's pixel
        // count.
        if (frame.data.size() < 10) continue;
        canvasPixels = gifScreenPixels(frame.data);
        break;
    }
    if (canvasPixels <= 0 || canvasPixels > kMaxCanvasPixels) return out;
    auto stopped = [cancelled] { return cancelled && cancelled->load(std::memory_order_relaxed); };
    // Every frame file decodes to the whole canvas and every composed frame copies it: each costs the
    // canvas's pixels of the work budget.
    std::int64_t work = 0;
    auto decodeAt = [&](std::size_t i) -> std::shared_ptr<Image> {
        // Each decode attempt is charged the canvas's pixels, even one the decoder refuses.
        if (frames[i].data.empty() || work + canvasPixels > kMaxDecodedPixels) return nullptr;
        work += canvasPixels;
        return Image::decodeData(frames[i].data, 1.0, kMaxCanvasPixels);
    };

    // A frame without a picture (no image followed its extension, or the decoder refused it) draws
    // nothing: its composed picture repeats the canvas as it stands. The canvas takes the size of the
    // first picture that decodes.
    std::shared_ptr<Image> first;
    std::size_t firstIndex = 0;
    // Tries frames in order until one decodes. The loop leaves firstIndex one past that frame,
    // which the decrement below corrects.
    for (; firstIndex < frames.size() && !first && !stopped(); ++firstIndex) first = decodeAt(firstIndex);
    if (!first) return out;
    --firstIndex;

    const Size canvasSize(first->pixelWidth(), first->pixelHeight());
    GraphicsContext canvas(canvasSize, 1.0);
    const Rect whole(0, 0, canvasSize.width, canvasSize.height);
    const std::int64_t frameBytes = static_cast<std::int64_t>(canvasSize.width * canvasSize.height * 4);
    const std::int64_t framePixels = frameBytes / 4;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (stopped()) return {};
        // Stops before the frames pass kMaxComposedBytes. A 500 by 400 canvas costs 800,000 bytes
        // per frame, so at most 83 frames fit.
        if (static_cast<std::int64_t>(out.images.size() + 1) * frameBytes > kMaxComposedBytes) break;
        const AnimatedGifFrame& frame = frames[i];
        // Frames before firstIndex are not decoded again, because their attempt already failed or
        // they had no file.
        const bool decodes = i > firstIndex && !frame.data.empty();
        const std::int64_t cost = framePixels + (decodes ? canvasPixels : 0);
        // The first composed frame is always admitted; each later one pays for its snapshot and,
        // if it decodes, for the canvas's pixels.
        if (!out.images.empty() && work + cost > kMaxDecodedPixels) break;
        work += cost;
        std::shared_ptr<Image> picture = i == firstIndex ? first : nullptr;
        if (decodes) picture = Image::decodeData(frame.data, 1.0, kMaxCanvasPixels);
        const int disposal = frame.disposalMethod;
        std::shared_ptr<Image> before;
        // Disposal 3 puts back the canvas as it stood before this frame, so the canvas is saved
        // first.
        if (disposal == 3) before = canvas.snapshot();
        if (picture) {
            // Methods 1 to 3 draw with the frame's area passed in; 0 and values above 3 draw the
            // picture over the whole canvas.
            if (disposal >= 1 && disposal <= 3) {
                canvas.drawImage(*picture, whole, frame.area);
            } else {
                canvas.drawImage(*picture, whole);
            }
        }
        out.totalDelay += frame.delay <= 0 ? 10 : frame.delay;
        // The snapshot is taken before disposal, so disposal only affects the frames that follow.
        out.images.push_back(canvas.snapshot());
        if (disposal == 2) {
            canvas.clearRect(frame.area);
        } else if (disposal == 3) {
            canvas.clearRect(frame.area);
            canvas.drawImage(*before, whole);
        }
        canvas.clearOperations();
    }
    return out;
}

}  // namespace norvi

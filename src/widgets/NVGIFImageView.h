#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "widgets/AnimatedGifFrame.h"

namespace norvi {

class NVGIFImageView;

// Told when the view's picture arrived or failed. Both optional: they return whether they were answered.
class NVGIFImageViewDelegate {
public:
    virtual ~NVGIFImageViewDelegate() = default;
    virtual bool imageViewLoadedImage(NVGIFImageView&) { return false; }
    virtual bool imageViewFailedToLoadImage(NVGIFImageView&, const std::string& /*error*/) { return false; }
};

// An image view that shows a picture and plays it when it is an animated GIF. The GIF stream is cut into
// one single-picture GIF file per frame (read with bounds: a truncated or hostile stream ends the split
// where it breaks), each file is decoded by the platform decoder, and the frames are composed on a canvas
// by their disposal methods and handed to the image view's frame animation.
//
// Pictures from an address come through the image loader's raw-bytes road (answered at once from its
// cache, or later through imageLoaded / imageLoadFailed for the address shown). Bytes at hand go through
// setData.
//
// A small GIF (little decode work) is composed at once. A larger one is composed on a background thread
// (GifDecodeQueue) while the view keeps what it shows; the frames are handed back on the main run loop,
// and the delegate is told then. A newer picture, or the view going, drops a composition in flight.
class NVGIFImageView : public ImageView {
public:
    // Bounds against hostile streams. A canvas larger than the largest phone screen (in pixels) is not
    // composed; the composed frames together stay under kMaxComposedBytes, and the frames decoded cost at
    // most kMaxDecodedPixels (each frame decodes at the canvas size): later frames are left out.
    static constexpr std::int64_t kMaxCanvasPixels = 1242 * 2208;
    static constexpr std::int64_t kMaxComposedBytes = 64LL * 1024 * 1024;
    static constexpr std::int64_t kMaxDecodedPixels = 64LL * 1000 * 1000;
    // The split ends after this many frames.
    static constexpr std::size_t kMaxFrames = 512;
    // Up to this much work (canvas pixels times frames) a GIF is composed on the calling thread: less than
    // a trip to the background thread costs.
    static constexpr std::int64_t kInlineDecodePixels = 256 * 256;

    NVGIFImageView() = default;
    explicit NVGIFImageView(const Rect& frame) : ImageView(frame) {}
    NVGIFImageView(std::shared_ptr<Image> placeholder, std::weak_ptr<NVGIFImageViewDelegate> delegate);
    ~NVGIFImageView() override;
    std::string className() const override { return "NVGIFImageView"; }

    // Fewer than 4 bytes: no view. Otherwise a view that plays the GIF, or shows the still picture.
    static std::shared_ptr<NVGIFImageView> initWithGIFData(const std::vector<std::uint8_t>& data);
    static std::shared_ptr<NVGIFImageView> initWithGIFFile(const std::string& path);
    // The frames the split finds; empty when the data is no GIF or holds no Graphic Control Extension.
    static std::vector<AnimatedGifFrame> getGifFrames(const std::vector<std::uint8_t>& data);
    static bool isGifImage(const std::vector<std::uint8_t>& data);

    const std::optional<std::string>& imageURL() const { return imageURL_; }
    void setImageURL(const std::optional<std::string>& url);
    void cancelImageLoad();
    // The loader's notices: bytes loaded, or the load failed, for an address. Others than imageURL are
    // ignored.
    void imageLoaded(const std::string& url, const std::vector<std::uint8_t>& bytes);
    void imageLoadFailed(const std::string& url, const std::string& error);

    // Shows the bytes: a GIF that splits into frames plays; anything else is shown as a still picture.
    void setData(const std::vector<std::uint8_t>& bytes) { setGIFImageData(bytes); }
    void setGIFImageData(const std::vector<std::uint8_t>& bytes) { showData(bytes, false); }
    // Whether a composition runs in the background for this view.
    bool isDecoding() const { return decoding_ != nullptr; }

    const std::vector<AnimatedGifFrame>& GIF_frames() const { return frames_; }
    // Keeps the frames, composes them and plays them.
    void setGIF_frames(std::vector<AnimatedGifFrame> frames);
    std::optional<std::vector<std::uint8_t>> getFrameAsDataAtIndex(std::size_t index) const;
    std::shared_ptr<Image> getFrameAsImageAtIndex(std::size_t index) const;

    const std::shared_ptr<Image>& placeholderImage() const { return placeholderImage_; }
    void setPlaceholderImage(std::shared_ptr<Image> image) { placeholderImage_ = std::move(image); }
    std::shared_ptr<NVGIFImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NVGIFImageViewDelegate> d) { delegate_ = std::move(d); }
    bool GIF_disable() const { return GIF_disable_; }
    void setGIF_disable(bool v) { GIF_disable_ = v; }

    // Frames composed for the animation.
    struct Composition {
        std::vector<std::shared_ptr<Image>> images;
        double totalDelay = 0;
    };
    // Composes the frames within the bounds; empty when no frame gave a picture. Stops early (empty)
    // when cancelled becomes true.
    static Composition compose(const std::vector<AnimatedGifFrame>& frames,
                               const std::atomic<bool>* cancelled = nullptr);

private:
    void showPlaceholder();
    void showStill(const std::vector<std::uint8_t>& bytes);
    // Shows the bytes (see setGIFImageData); tells the delegate when the picture is shown if asked.
    void showData(const std::vector<std::uint8_t>& bytes, bool tellDelegate);
    void play(const Composition& composition);
    void cancelDecoding();

    std::optional<std::string> imageURL_;
    std::shared_ptr<Image> placeholderImage_;
    std::weak_ptr<NVGIFImageViewDelegate> delegate_;
    bool GIF_disable_ = false;
    std::vector<AnimatedGifFrame> frames_;
    // Set while a background composition runs; setting it to true drops the composition.
    std::shared_ptr<std::atomic<bool>> decoding_;
};

}  // namespace norvi

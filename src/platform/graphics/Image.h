#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Size.h"

namespace norvi {

// A picture: a size in points, a scale (pixels per point) and, when decoded or drawn, its RGBA pixels
// (8 bits each, not premultiplied, rows top to bottom). Images are shared and never change after they are
// made; the operations that "change" one return a new image.
//
// A picture made from file bytes reads only its header when made: its pixels are decoded the first time
// they are asked for (when it is drawn), once, on whichever thread asks first. A file whose header reads
// but whose body does not decode then has no pixels.
class Image {
public:
    // Pictures larger than this are refused (48 megapixels: larger than any picture the client shows).
    static constexpr long long kMaxPixels = 48LL * 1000 * 1000;

    // The named resource (Paths::resource). A name without extension gets ".png"; "name@2x.ext" is
    // preferred (scale 2) over "name.ext" (scale 1). No file, or a file that does not decode: nothing.
    // A name is looked up once per resources folder and its answer kept, a missing picture included: the
    // resources do not change while the program runs, so a later ask touches no file.
    static std::shared_ptr<Image> named(const std::string& name);
    // PNG, JPEG or the first frame of a GIF, decoded when first drawn. Bytes whose header does not read
    // (or that claim more than kMaxPixels): nothing.
    static std::shared_ptr<Image> fromData(const std::vector<std::uint8_t>& bytes, double scale = 1.0);
    // The same, keeping the bytes given rather than a copy (a file read whole).
    static std::shared_ptr<Image> fromData(std::vector<std::uint8_t>&& bytes, double scale = 1.0);
    // The same, decoded now: nothing when the picture does not decode or has more than maxPixels.
    static std::shared_ptr<Image> decodeData(const std::vector<std::uint8_t>& bytes, double scale = 1.0,
                                             long long maxPixels = kMaxPixels);
    static std::shared_ptr<Image> fromFile(const std::string& path, double scale = 1.0);
    // A picture file left on disk, as the phone's photo library keeps its photos: only its header is read now
    // (nothing when it does not read, as above), and the pixels are decoded from the file when first asked
    // for, a JPEG read through as it decodes (ImageDecoder::decodeFileAtLeast). So a camera photo of tens of
    // megabytes takes memory only for the pixels asked of it. A file changed since gives its new pixels when
    // they are of the same size, else none; a removed file none.
    static std::shared_ptr<Image> fromFileOnDisk(const std::string& path, double scale = 1.0);
    // An image over the given pixels (pixelWidth x pixelHeight x 4 bytes); a wrong byte count gives nothing.
    static std::shared_ptr<Image> withPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                             double scale = 1.0);
    // An image of a size without pixels (stand-ins for pictures whose content does not matter).
    static std::shared_ptr<Image> withSize(Size size, double scale = 1.0);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // These decode a picture made from file bytes if it is not decoded yet.
    bool hasPixels() const { return !pixels().empty(); }
    const std::vector<std::uint8_t>& pixels() const;
    // The pixel at (px, py) in pixel coordinates; clear outside the image or without pixels.
    Color pixelAt(int px, int py) const;
    // Whether every pixel is fully opaque; false for an image without pixels.
    bool isOpaque() const;

    // Pixels to draw the picture from when it is shown shownWidth x shownHeight pixels. A picture made from
    // file bytes and not yet decoded in full is decoded only as large as that needs where its format scales
    // cheaply while decoding (JPEG); the result is never smaller than the shown size, and it is kept for the
    // next draw. Otherwise these are pixels(). The picture's size and pixels() stay those of the full picture.
    struct DrawPixels {
        std::shared_ptr<const std::vector<std::uint8_t>> rgba;  // empty when the picture has no pixels
        int width = 0;
        int height = 0;
        Color at(int px, int py) const;
    };
    DrawPixels pixelsForDrawing(int shownWidth, int shownHeight) const;

    // The resource name the image was loaded under ("" for images made in code).
    const std::string& name() const { return name_; }
    std::shared_ptr<Image> withName(const std::string& name) const;

    // Texts drawn onto the image (text is recorded, not rasterised), in drawing order.
    const std::vector<std::string>& drawnTexts() const { return drawnTexts_; }
    std::shared_ptr<Image> withDrawnTexts(std::vector<std::string> texts) const;

    // Stretchable images: the caps stay, the middle stretches.
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool isResizable() const { return resizable_; }
    int leftCapWidth() const { return static_cast<int>(capInsets_.left); }
    int topCapHeight() const { return static_cast<int>(capInsets_.top); }
    std::shared_ptr<Image> resizableImage(const EdgeInsets& caps) const;
    // The older form: the right cap is width - left - 1, the bottom cap height - top - 1 (a zero cap
    // leaves that direction unstretched).
    std::shared_ptr<Image> stretchableImage(int leftCapWidth, int topCapHeight) const;

    // Encodings of the pixels; empty when the image has none.
    std::vector<std::uint8_t> pngData() const;
    std::vector<std::uint8_t> jpegData(int quality = 90) const;
    bool writePng(const std::string& path) const;

    // An 8-bit grey copy at scale 1 whose pixel size is the point size cut to whole numbers: the picture
    // drawn over black into the whole bitmap (transparent parts come out black). Zero size: nothing.
    std::shared_ptr<Image> grayImage() const;

private:
    struct PendingDecode;
    // An image of the header's size whose pixels the pending decode makes; nothing for a size out of bounds.
    static std::shared_ptr<Image> decodedLater(int width, int height, double scale,
                                               std::shared_ptr<PendingDecode> pending);

    // The files behind a name, read without the kept answers.
    static std::shared_ptr<Image> readNamed(const std::string& name);

    Size size_;
    double scale_ = 1.0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::vector<std::uint8_t> pixels_;
    // Set for pictures made from file bytes; copies of the image share it, so it is decoded once.
    std::shared_ptr<PendingDecode> pending_;
    std::string name_;
    EdgeInsets capInsets_;
    bool resizable_ = false;
    std::vector<std::string> drawnTexts_;
};

}  // namespace norvi

// Pictures drawn smaller than their pixels are decoded at the size shown where the format allows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDecoder.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

using Bytes = std::vector<std::uint8_t>;

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Four flat quarters, large enough that a scaled decode keeps each quarter's colour away from the seams.
std::shared_ptr<Image> quarters(int w, int h) {
    GraphicsContext ctx(Size(w, h));
    const Color colours[] = {Color::rgb(220, 30, 30), Color::rgb(30, 200, 40), Color::rgb(20, 40, 210),
                             Color::rgb(240, 240, 240)};
    for (int i = 0; i < 4; ++i) {
        ctx.setFillColor(colours[i]);
        ctx.fillRect(Rect((i % 2) * w / 2.0, (i / 2) * h / 2.0, w / 2.0, h / 2.0));
    }
    return ctx.snapshot();
}

// From bytes and from a file alike.
TEST(ShownSizeDecode, JpegTakesTheSmallestScaleNotBelowTheShownSize) {
    const Bytes jpeg = quarters(640, 480)->jpegData(90);
    const Bytes png = quarters(64, 48)->pngData();
    TempFolder folder;
    const std::string jpegFile = folder.file("quarters.jpg"), pngFile = folder.file("quarters.png");
    writeFile(jpegFile, jpeg);
    writeFile(pngFile, png);
    struct Case {
        const Bytes* bytes;
        int minWidth, minHeight;
        int width, height;
    } cases[] = {
        {&jpeg, 0, 0, 640, 480},      // no shown size: the whole picture
        {&jpeg, 640, 480, 640, 480},  // shown at full size
        {&jpeg, 561, 100, 640, 480},  // seven eighths would be 560 wide, one short
        {&jpeg, 321, 100, 400, 300},  // half would be 320 wide, one short: five eighths
        {&jpeg, 320, 240, 320, 240},  // exactly half
        {&jpeg, 200, 150, 240, 180},  // three eighths
        {&jpeg, 100, 100, 160, 120},  // a quarter; an eighth (80 x 60) is too small
        {&jpeg, 80, 60, 80, 60},      // an eighth, the smallest scale there is
        {&jpeg, 10, 10, 80, 60},      // never below an eighth
        {&jpeg, 10, 470, 640, 480},   // the taller side decides
        {&png, 8, 6, 64, 48},         // PNG does not scale while decoding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minWidth) + "x" + std::to_string(c.minHeight));
        DecodedPicture out, fromFile;
        ASSERT_TRUE(ImageDecoder::decodeAtLeast(c.bytes->data(), c.bytes->size(), Image::kMaxPixels, c.minWidth,
                                                c.minHeight, out));
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        ASSERT_TRUE(ImageDecoder::decodeFileAtLeast(c.bytes == &jpeg ? jpegFile : pngFile, Image::kMaxPixels,
                                                    c.minWidth, c.minHeight, fromFile));
        EXPECT_EQ(fromFile.width, c.width);
        EXPECT_EQ(fromFile.height, c.height);
        EXPECT_EQ(fromFile.rgba, out.rgba);
    }
    // The bound applies to the full size, however small the result would be.
    DecodedPicture out;
    EXPECT_FALSE(ImageDecoder::decodeAtLeast(jpeg.data(), jpeg.size(), 640 * 480 - 1, 80, 60, out));
    EXPECT_TRUE(out.rgba.empty());
    EXPECT_FALSE(ImageDecoder::decodeFileAtLeast(jpegFile, 640 * 480 - 1, 80, 60, out));
    EXPECT_TRUE(out.rgba.empty());
}

// A picture left on disk reads its header when made and its file when drawn: drawn small from a reduced decode,
// in full as from its bytes. What it finds in the file then is what it shows: the same picture rewritten, or
// nothing for a picture of another size or a file gone; a file that is no picture makes no image at all.
TEST(ShownSizeDecode, APictureLeftOnDiskIsReadWhenDrawn) {
    TempFolder folder;
    const Bytes jpeg = quarters(640, 480)->jpegData(90);
    const std::string path = folder.file("photo.jpg");
    writeFile(path, jpeg);
    auto onDisk = Image::fromFileOnDisk(path, 2.0);
    auto fromBytes = Image::fromData(jpeg, 2.0);
    ASSERT_TRUE(onDisk && fromBytes);
    EXPECT_EQ(onDisk->size(), Size(320, 240));
    EXPECT_EQ(onDisk->pixelWidth(), 640);
    EXPECT_EQ(onDisk->pixelsForDrawing(40, 30).width, 80);
    EXPECT_EQ(*onDisk->pixelsForDrawing(40, 30).rgba, *fromBytes->pixelsForDrawing(40, 30).rgba);
    EXPECT_EQ(onDisk->pixels(), fromBytes->pixels());

    const struct {
        const char* what;
        Bytes then;  // the file's content when the picture is first drawn; none: removed
        bool shows;
    } cases[] = {
        {"the same picture written again", jpeg, true},
        {"another size", quarters(320, 240)->jpegData(90), false},
        {"removed", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, jpeg);
        auto picture = Image::fromFileOnDisk(path);
        ASSERT_TRUE(picture);
        if (c.then.empty())
            std::remove(path.c_str());
        else
            writeFile(path, c.then);
        EXPECT_EQ(picture->pixelsForDrawing(40, 30).rgba != nullptr, c.shows);
        EXPECT_EQ(picture->hasPixels(), c.shows);
        EXPECT_EQ(picture->pixelWidth(), 640);
    }

    writeFile(path, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    EXPECT_FALSE(Image::fromFileOnDisk(path));
    EXPECT_FALSE(Image::fromFileOnDisk(folder.file("missing.jpg")));
    EXPECT_FALSE(Image::fromFileOnDisk(folder.path()));
}

// The picture keeps its size and full pixels; the canvas shows the same colours as from a full decode.
TEST(ShownSizeDecode, DrawingSmallKeepsThePictureAndWhatIsDrawn) {
    const Bytes jpeg = quarters(640, 480)->jpegData(90);
    auto lazy = Image::fromData(jpeg, 2.0);
    auto full = Image::decodeData(jpeg, 2.0);
    ASSERT_TRUE(lazy && full);

    GraphicsContext small(Size(40, 30)), reference(Size(40, 30));
    small.drawImage(*lazy, Rect(0, 0, 40, 30));
    reference.drawImage(*full, Rect(0, 0, 40, 30));
    EXPECT_EQ(lazy->size(), Size(320, 240));
    EXPECT_EQ(lazy->pixelWidth(), 640);
    // Cheap enough: 80 x 60 was decoded for a 40 x 30 draw, not 640 x 480.
    EXPECT_EQ(lazy->pixelsForDrawing(40, 30).width, 80);
    for (Point at : {Point(10, 7), Point(30, 7), Point(10, 22), Point(30, 22)}) {
        Color got = small.pixelAt(at.x, at.y), want = reference.pixelAt(at.x, at.y);
        EXPECT_NEAR(got.r, want.r, 0.03) << at.x << "," << at.y;
        EXPECT_NEAR(got.g, want.g, 0.03) << at.x << "," << at.y;
        EXPECT_NEAR(got.b, want.b, 0.03) << at.x << "," << at.y;
        EXPECT_DOUBLE_EQ(got.a, 1.0);
    }

    // A larger draw later decodes again as large as that needs; the full pixels are still the picture's own.
    EXPECT_EQ(lazy->pixelsForDrawing(300, 200).width, 320);
    EXPECT_EQ(lazy->pixels(), full->pixels());
    EXPECT_EQ(lazy->pixelsForDrawing(40, 30).width, 640) << "once decoded in full, the full pixels serve";
}

// Damaged files through the scaled road, from bytes and from a file left on disk: refused or drawn, never read
// past, and the size stays the header's.
TEST(ShownSizeDecode, DamagedJpegDrawnSmallIsSafe) {
    const Bytes whole = quarters(64, 48)->jpegData(80);
    TempFolder folder;
    const std::string path = folder.file("bad.jpg");
    unsigned seed = 5;
    for (int round = 0; round < 200; ++round) {
        Bytes bad = whole;
        if (round % 2) {
            bad.resize(2 + round * whole.size() / 200);
        } else {
            for (int k = 0; k < 4; ++k) {
                seed = seed * 1103515245u + 12345u;
                bad[2 + (seed >> 8) % (bad.size() - 2)] = static_cast<std::uint8_t>(seed >> 20);
            }
        }
        writeFile(path, bad);
        for (const auto& image : {Image::fromData(bad), Image::fromFileOnDisk(path)}) {
            if (!image) continue;
            GraphicsContext ctx(Size(10, 10));
            ctx.drawImage(*image, Rect(0, 0, 10, 10));
            auto drawn = image->pixelsForDrawing(10, 10);
            if (drawn.rgba) {
                EXPECT_EQ(drawn.rgba->size(), static_cast<std::size_t>(drawn.width) * drawn.height * 4);
            }
            EXPECT_EQ(image->pixelWidth(), 64);
        }
    }
}

}  // namespace
}  // namespace norvi

/*
 * Tests image decoding on broken and on real inputs. Fixture files must be refused, while every
 * prefix and random corruptions of PNG and JPEG encodings of a small drawn picture must give
 * either nothing or a full pixel buffer. Image::fromData reads only the header, decodes when
 * pixels are first asked for, and shares that decode with named copies. stripes() draws the test
 * picture, and pictureFixture loads bytes from the fixtures directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDecoder.h"

namespace norvi {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes pictureFixture(const std::string& name) {
    std::ifstream in(std::string(NORVI_TEST_FIXTURES) + "/pictures/" + name, std::ios::binary);
    // EXPECT rather than ASSERT, so a missing file returns empty bytes, which the caller's ASSERT
    // then reports.
    EXPECT_TRUE(in) << name;
    // The extra parentheses keep this from parsing as a function declaration.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::shared_ptr<Image> stripes(int w, int h) {
    GraphicsContext ctx(Size(w, h));
    ctx.setFillColor(Color::rgb(0, 160, 0));
    // The two halves differ in colour, and the lower one is partly transparent, so the decoded
    // pixels vary in both colour and alpha.
    ctx.fillRect(Rect(0, 0, w, h / 2.0));
    ctx.setFillColor(Color::rgb(40, 0, 200, 0.25));
    ctx.fillRect(Rect(0, h / 2.0, w, h / 2.0));
    return ctx.snapshot();
}

// Files that overran or misread the earlier decoder are refused without touching memory outside them
// (run under -DNORVI_SANITIZE=ON to see it). A header that reads may still give an image of its size,
// which then has no pixels.
TEST(ImageDecoder, HostileFilesAreRefusedCleanly) {
    struct Case {
        const char* file;
        bool headerReads;
    } cases[] = {
        {"dht_9_bytes.jpg", false}, {"sof_cut.jpg", false},     {"empty_idat.png", true},
        {"cut_idat.png", true},     {"garbage_idat.png", true}, {"image_past_screen.gif", true},
    };
    for (const auto& c : cases) {
        Bytes bytes = pictureFixture(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        DecodedPicture out;
        EXPECT_FALSE(ImageDecoder::decode(bytes.data(), bytes.size(), Image::kMaxPixels, out)) << c.file;
        // A failed decode must leave the output with no pixels.
        EXPECT_TRUE(out.rgba.empty()) << c.file;
        EXPECT_EQ(Image::decodeData(bytes), nullptr) << c.file;
        auto lazy = Image::fromData(bytes);
        // fromData gives an image only when the header reads: the three PNGs and the GIF do, the
        // two JPEGs do not.
        EXPECT_EQ(lazy != nullptr, c.headerReads) << c.file;
        if (lazy) {
            // Such an image has no pixels, so pixelAt gives clear and pngData gives nothing.
            EXPECT_FALSE(lazy->hasPixels()) << c.file;
            EXPECT_EQ(lazy->pixelAt(0, 0), Color::clear()) << c.file;
            EXPECT_TRUE(lazy->pngData().empty()) << c.file;
        }
    }
}

TEST(ImageDecoder, EveryPrefixAndCorruptionOfRealPicturesIsSafe) {
    auto picture = stripes(9, 7);
    unsigned seed = 11;
    for (const Bytes& whole : {picture->pngData(), picture->jpegData(80)}) {
        ASSERT_FALSE(whole.empty());
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // Every prefix is tried, from empty up to one byte short of the whole file.
            Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            auto image = Image::decodeData(prefix);
            if (image) {
                // A prefix that decodes must give the full 9 × 7 RGBA buffer of 252 bytes.
                EXPECT_EQ(image->pixels().size(), 9u * 7 * 4);
            }
        }
        for (int round = 0; round < 300; ++round) {
            Bytes bad = whole;
            for (int k = 0; k < 4; ++k) {
                // The seed steps by a fixed linear rule, so the same corruptions come back on
                // every run.
                seed = seed * 1103515245u + 12345u;
                // Indices start at 2, so the first two bytes are never changed; the new byte value
                // comes from the seed's high bits.
                bad[2 + (seed >> 8) % (bad.size() - 2)] = static_cast<std::uint8_t>(seed >> 20);
            }
            if (auto image = Image::fromData(bad)) {
                const auto& px = image->pixels();
                EXPECT_TRUE(px.empty() ||
                            px.size() == static_cast<std::size_t>(image->pixelWidth()) * image->pixelHeight() * 4);
            }
        }
    }
}

TEST(ImageDecoder, DecodesWhenFirstAskedAndCopiesShareTheDecode) {
    auto source = stripes(6, 4);
    auto png = source->pngData();
    auto image = Image::fromData(png, 2.0);
    ASSERT_TRUE(image);
    // The size comes from the header alone.
    EXPECT_EQ(image->pixelWidth(), 6);
    // Six by four pixels at scale 2.0 make a size of 3 by 2.
    EXPECT_EQ(image->size(), Size(3, 2));
    auto named = image->withName("copy");
    EXPECT_EQ(named->pixels(), source->pixels());
    // Equal addresses show that the copy and the original share one decoded buffer.
    EXPECT_EQ(&named->pixels(), &image->pixels()) << "one decode for the image and its copies";
    // Same pixels as decoding at once.
    EXPECT_EQ(Image::decodeData(png)->pixels(), source->pixels());
    // A bound below the picture's size refuses it.
    EXPECT_EQ(Image::decodeData(png, 1.0, 23), nullptr);
    EXPECT_EQ(ImageDecoder::sniff(png.data(), png.size()), ImageDecoder::Format::Png);
}

}  // namespace
}  // namespace norvi

/*
 * Checks how Image and GraphicsContext work together: pictures are drawn into a GraphicsContext
 * and taken out with snapshot(), encoded to PNG or JPEG and decoded back with Image::fromData, or
 * looked up by name under the resources folder set through Paths. Tests that set a resources
 * folder call Paths::resetForTesting and remove their temporary folder at the end, because that
 * folder is process-wide state. The GraphicsContext tests check both the raster, through pixelAt,
 * and the list of recorded operations, which also keeps text that is recorded but never
 * rasterised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {
namespace {

// Builds a w x h picture with one pixel per point: the left half is opaque red and the right half
// is blue at half opacity. The 8 x 4 pixel result of the PNG round trip shows the
// one-pixel-per-point scale. Tests use the two halves to tell opaque pixels from half-transparent
// ones.
std::shared_ptr<Image> checker(int w, int h) {
    GraphicsContext ctx(Size(w, h));
    ctx.setFillColor(Color::rgb(255, 0, 0));
    ctx.fillRect(Rect(0, 0, w / 2.0, h));
    ctx.setFillColor(Color::rgb(0, 0, 255, 0.5));
    ctx.fillRect(Rect(w / 2.0, 0, w / 2.0, h));
    return ctx.snapshot();
}

TEST(Image, PngRoundTripKeepsPixels) {
    auto image = checker(8, 4);
    auto png = image->pngData();
    ASSERT_FALSE(png.empty());
    // Decoding at scale 2 keeps all 8 x 4 pixels but halves the point size to 4 x 2.
    auto decoded = Image::fromData(png, 2.0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 8);
    EXPECT_EQ(decoded->size(), Size(4, 2));
    EXPECT_EQ(decoded->pixelAt(0, 0), Color::rgb(255, 0, 0));
    // Pixel (7,3) lies in the right half, so its alpha of 0.5, stored in 8 bits, reads back as
    // 128.
    EXPECT_EQ(decoded->pixelAt(7, 3).alpha8(), 128);
    // Byte-for-byte equality shows the PNG encoding loses nothing, including the half-transparent
    // blue.
    EXPECT_EQ(decoded->pixels(), image->pixels());
    // Four bytes that match no format, and an empty buffer, both give a null image.
    EXPECT_FALSE(Image::fromData({1, 2, 3, 4}));
    EXPECT_FALSE(Image::fromData({}));
    // A header claiming 60000 x 60000 pixels is refused before anything is decoded.
    auto huge = png;
    // PNG keeps width and height as big-endian 32-bit values at bytes 16 to 19 and 20 to 23. They
    // follow the 8-byte signature and the IHDR chunk's length and type.
    huge[16] = 0, huge[17] = 0, huge[18] = 0xEA, huge[19] = 0x60;  // IHDR width
    huge[20] = 0, huge[21] = 0, huge[22] = 0xEA, huge[23] = 0x60;  // IHDR height
    EXPECT_FALSE(Image::fromData(huge));
}

TEST(Image, DecodesJpegAndTheFirstGifFrame) {
    // JPEG is lossy, so this test compares colours with a tolerance instead of exactly.
    auto jpeg = checker(16, 16)->jpegData(95);
    ASSERT_FALSE(jpeg.empty());
    auto decoded = Image::fromData(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), Size(16, 16));
    // Pixel (2,8) lies in the red left half; its red channel only has to come within 0.05 of full.
    EXPECT_NEAR(decoded->pixelAt(2, 8).r, 1.0, 0.05);
    // A 1 x 1 GIF whose only colour is red.
    const std::vector<std::uint8_t> gif = {'G', 'I',  'F', '8', '9', 'a',  1,    0,    1,    0,    0x80, 0,
                                           0,   0xFF, 0,   0,   0,   0,    0,    0x2C, 0,    0,    0,    0,
                                           1,   0,    1,   0,   0,   0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    auto frame = Image::fromData(gif);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), Size(1, 1));
    EXPECT_EQ(frame->pixelAt(0, 0), Color::red());
}

TEST(Image, NamedPrefersTwoTimesAndAddsExtension) {
    // The process id in the folder name keeps test runs that happen at the same time from sharing
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("norvi-img-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Paths::setResourcesDir(dir.string());
    ASSERT_TRUE(checker(4, 4)->writePng((dir / "icon.png").string()));
    ASSERT_TRUE(checker(8, 8)->writePng((dir / "icon@2x.png").string()));
    ASSERT_TRUE(checker(6, 2)->writePng((dir / "plain.png").string()));
    std::ofstream(dir / "broken.png") << "not a picture";

    // Asking for icon.png returns the @2x file. Its 8 x 8 pixels at scale 2 make 4 x 4 points, the
    // same as the 1x file, and the name stays the one asked for.
    auto icon = Image::named("icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->scale(), 2.0);
    EXPECT_EQ(icon->size(), Size(4, 4));
    EXPECT_EQ(icon->name(), "icon.png");
    // With no extension given, .png is added. There is no @2x file, so the 1x file is used at
    // scale 1.
    auto plain = Image::named("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1.0);
    EXPECT_EQ(plain->size(), Size(6, 2));
    // A missing file, a file that does not decode and a name that climbs out of the resources
    // folder each give null.
    EXPECT_FALSE(Image::named("missing.png"));
    EXPECT_FALSE(Image::named("broken.png"));
    EXPECT_FALSE(Image::named("../icon.png"));
    // Resets the process-wide resources folder so that later tests do not resolve names here.
    Paths::resetForTesting();
    std::filesystem::remove_all(dir);
}

// A name is looked up once per resources folder: later asks touch no file, so a picture read stays as read
// and a missing one stays missing; another folder is looked up anew.
TEST(Image, NamedIsLookedUpOncePerResourcesFolder) {
    namespace fs = std::filesystem;
    const auto base = fs::temp_directory_path() / ("norvi-img-cache-" + std::to_string(::getpid()));
    const auto dir = base / "a", other = base / "b";
    fs::create_directories(dir);
    fs::create_directories(other);
    Paths::setResourcesDir(dir.string());
    const auto icon = (dir / "icon.png").string();
    ASSERT_TRUE(checker(4, 4)->writePng(icon));

    auto first = Image::named("icon");
    ASSERT_TRUE(first);
    // The same shared_ptr comes back, so the second ask is served from the lookup kept for "icon".
    EXPECT_EQ(Image::named("icon"), first);
    // "icon.png" is kept apart from "icon" even though both reach the same file, and each keeps
    // the name it was asked by.
    auto otherName = Image::named("icon.png");
    ASSERT_TRUE(otherName);
    EXPECT_EQ(otherName->name(), "icon.png");
    EXPECT_EQ(first->name(), "icon");
    EXPECT_FALSE(Image::named("late"));

    // Deletes the icon file and adds late.png. The results already looked up hide both changes, as
    // the next checks show.
    fs::remove(icon);
    ASSERT_TRUE(checker(6, 2)->writePng((dir / "late.png").string()));
    EXPECT_EQ(Image::named("icon"), first) << "read once: the file is not looked at again";
    EXPECT_EQ(first->size(), Size(4, 4));
    EXPECT_FALSE(Image::named("late")) << "a missing picture is remembered as missing";

    ASSERT_TRUE(checker(2, 8)->writePng((other / "icon.png").string()));
    // Switching folders makes "icon" resolve anew, now to the 2 x 8 file in the other folder.
    Paths::setResourcesDir(other.string());
    auto elsewhere = Image::named("icon");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->size(), Size(2, 8));
    EXPECT_FALSE(Image::named("late"));
    Paths::resetForTesting();
    fs::remove_all(base);
}

// With caps of 10 and 7 on a 21 x 15 picture, the far caps come to 21 - 10 - 1 = 10 and 15 - 7 - 1
// = 7. That leaves a one-point middle to stretch.
TEST(Image, StretchableCaps) {
    auto image = Image::withSize(Size(21, 15));
    auto s = image->stretchableImage(10, 7);
    EXPECT_TRUE(s->isResizable());
    EXPECT_EQ(s->leftCapWidth(), 10);
    EXPECT_EQ(s->topCapHeight(), 7);
    EXPECT_EQ(s->capInsets(), EdgeInsets(7, 10, 7, 10));
}

TEST(Image, GrayImageTruncatesSizeAndBlackensTransparency) {
    GraphicsContext ctx(Size(100.6, 50.2));  // 101 x 50 pixels
    ctx.setFillColor(Color::white());
    ctx.fillRect(Rect(0, 0, 50, 50.2));  // the right half stays transparent
    // Copies the snapshot's pixels into a new picture at scale 1.
    auto src = Image::withPixels(ctx.pixelWidth(), ctx.pixelHeight(), ctx.snapshot()->pixels(), 1.0);
    ASSERT_TRUE(src);
    // Give it the fractional point size of the source picture.
    auto gray = Image::withSize(Size(100.6, 50.2))->grayImage();
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->pixelWidth(), 100);
    EXPECT_EQ(gray->pixelHeight(), 50);
    EXPECT_EQ(gray->scale(), 1.0);
    auto g = src->grayImage();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->pixelAt(10, 10), Color::white());
    // Pixel (90,10) was transparent, and the gray image makes it opaque black.
    EXPECT_EQ(g->pixelAt(90, 10), Color::black());
    // A width of 0.5 truncates to 0 pixels, so no gray image is made.
    EXPECT_FALSE(Image::withSize(Size(0.5, 10))->grayImage());
}

TEST(GraphicsContext, FillsClipsAndRecords) {
    GraphicsContext ctx(Size(20, 10), 2.0);
    EXPECT_EQ(ctx.pixelWidth(), 40);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 10, 10));
    // GraphicsContext::pixelAt reads in points. The point (15,5) lies outside the 10-point red
    // square, even though the context is 40 pixels wide.
    EXPECT_EQ(ctx.pixelAt(5, 5), Color::red());
    EXPECT_EQ(ctx.pixelAt(15, 5), Color::clear());

    // Saving and restoring around the clip keeps it from limiting any drawing after restoreGState.
    ctx.saveGState();
    ctx.clipToRect(Rect(10, 0, 5, 10));
    ctx.setFillColor(Color::blue());
    // The clip limits the ellipse to the band from x = 10 to x = 15.
    ctx.fillEllipseInRect(Rect(0, 0, 20, 10));
    ctx.restoreGState();
    EXPECT_EQ(ctx.pixelAt(12, 5), Color::blue());
    EXPECT_EQ(ctx.pixelAt(17, 5), Color::clear());  // clipped away
    EXPECT_EQ(ctx.pixelAt(5, 5), Color::red());     // clipped away

    ctx.setFillColor(Color::white());
    ctx.drawText("3", Rect(7, 1, 10, 21), Font::boldSystemFont(14));
    // Three operations are recorded: the two fills and the text. Colour changes, state saves and
    // clips add no entries.
    ASSERT_EQ(ctx.operations().size(), 3u);
    EXPECT_EQ(ctx.operations()[2].kind, GraphicsContext::OpKind::DrawText);
    EXPECT_EQ(ctx.operations()[2].text, "3");
    EXPECT_EQ(ctx.operations()[2].color, Color::white());
    EXPECT_EQ(ctx.pixelAt(8, 2), Color::red());  // text is not rasterised
}

TEST(GraphicsContext, StrokesPathsAndDrawsImagesWithClip) {
    GraphicsContext ctx(Size(20, 20));
    ctx.setStrokeColor(Color::white());
    ctx.setLineWidth(2);
    ctx.beginPath();
    ctx.addRoundedRect(Rect(2, 2, 16, 16), 4);
    ctx.strokePath();
    // A 2-point line centred on the edge at y = 2 covers y from 1 to 3, so y = 2.5 lies on it.
    EXPECT_EQ(ctx.pixelAt(10, 2.5), Color::white());   // on the top edge
    EXPECT_EQ(ctx.pixelAt(10, 10), Color::clear());    // inside
    // The point (2.2,2.2) sits in the corner, outside the arc of radius 4, so nothing is drawn
    // there.
    EXPECT_EQ(ctx.pixelAt(2.2, 2.2), Color::clear());  // the corner is rounded off
    EXPECT_EQ(ctx.operations().back().kind, GraphicsContext::OpKind::StrokePath);
    EXPECT_EQ(ctx.operations().back().rect, Rect(2, 2, 16, 16));

    auto image = checker(4, 4);  // left half red, right half half-blue
    ctx.clear();
    // The 4 x 4 picture is stretched to 20 x 20, so its red half spans x = 0 to 10. The third rect
    // clips the draw to x = 0 to 5, so (7,10) stays clear although it is red in the picture.
    ctx.drawImage(*image, Rect(0, 0, 20, 20), Rect(0, 0, 5, 20));
    EXPECT_EQ(ctx.pixelAt(2, 10), Color::red());
    EXPECT_EQ(ctx.pixelAt(7, 10), Color::clear());
    EXPECT_EQ(ctx.pixelAt(15, 10), Color::clear());
}

TEST(GraphicsContext, GradientStaysBetweenItsEnds) {
    GraphicsContext ctx(Size(4, 10));
    // Pixels are sampled at their centres. Pixel row 0 sits at y = 0.5, a tenth of the way to y =
    // 5, so its red is 0.9; row 4 sits at y = 4.5, so its red is 0.1.
    ctx.drawLinearGradient(Point(0, 0), Point(0, 5), {{0, Color::white()}, {1, Color::black()}});
    EXPECT_NEAR(ctx.pixelAt(1, 0).r, 0.9, 0.01);
    EXPECT_NEAR(ctx.pixelAt(1, 4).r, 0.1, 0.01);
    // Nothing is painted past the gradient's end point.
    EXPECT_EQ(ctx.pixelAt(1, 7), Color::clear());
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

TEST(GraphicsContext, TextAndShadowsAreRecordedAndTravelWithTheSnapshot) {
    GraphicsContext ctx(Size(40, 20), 2.0);
    // Sets an offset of (0,3), a blur of 2 and blue as the shadow colour for the fills that
    // follow.
    ctx.setShadow(Size(0, 3), 2, Color(0, 0, 1));
    ctx.setFillColor(Color::white());
    ctx.beginPath();
    ctx.addRoundedRect(Rect(2, 1, 20, 18), 8);
    ctx.fillPath();
    // A shadow colour of nullopt turns the shadow off, so the text operation carries none.
    ctx.setShadow(Size(), 0, std::nullopt);
    ctx.drawText("会员", Rect(0, 0, 40, 20), Font::systemFont(12), 1);
    auto& ops = ctx.operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].shadowColor, Color(0, 0, 1));
    EXPECT_EQ(ops[0].shadowOffset, Size(0, 3));
    EXPECT_FALSE(ops[1].shadowColor);
    auto image = ctx.snapshot();
    EXPECT_EQ(image->scale(), 2.0);
    // The snapshot keeps the texts recorded in the context, along with its scale.
    EXPECT_EQ(image->drawnTexts(), (std::vector<std::string>{"会员"}));
    // Image::pixelAt reads in pixels. Pixel (24,20) at scale 2 is the point (12,10), which lies
    // inside the rect from (2,1) to (22,19).
    EXPECT_EQ(image->pixelAt(24, 20), Color::white());  // inside the rounded body, in pixels
}

}  // namespace
}  // namespace norvi

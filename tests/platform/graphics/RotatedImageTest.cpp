#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {
namespace {

// A 4 x 2 pixel picture at scale 2: red top row, blue bottom row. Each row of the result is read as letters
// (r red, b blue, . clear).
std::shared_ptr<Image> twoRows() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(y ? 0 : 255), 0, std::uint8_t(y ? 255 : 0), 255});
    return Image::withPixels(4, 2, std::move(rgba), 2.0);
}

std::vector<std::string> letters(const Image& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.pixelWidth(); ++x) {
            Color c = image.pixelAt(x, y);
            row += c.a == 0 ? '.' : c.r > 0.5 ? 'r' : c.b > 0.5 ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(RotatedImage, TurnsClockwiseKeepingThePixelSizeAndCuttingWhatLeaves) {
    struct Case {
        double degrees;
        std::vector<std::string> rows;
    } cases[] = {
        {0, {"rrrr", "bbbb"}},   {90, {".br.", ".br."}},  // the top turns to the right
        {180, {"bbbb", "rrrr"}}, {270, {".rb.", ".rb."}}, {-90, {".rb.", ".rb."}}, {450, {".br.", ".br."}},
    };
    auto source = twoRows();
    for (const auto& c : cases) {
        auto turned = GraphicsContext::rotatedImage(*source, c.degrees);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->pixelWidth(), 4);
        EXPECT_EQ(turned->pixelHeight(), 2);
        EXPECT_EQ(turned->scale(), 1.0);
        EXPECT_EQ(letters(*turned), c.rows) << c.degrees;
    }
    // A picture without pixels keeps its pixel size; a turn that is not a number draws nothing.
    auto bare = GraphicsContext::rotatedImage(*Image::withSize(Size(10, 6), 2.0), 90);
    EXPECT_EQ(bare->pixelWidth(), 20);
    EXPECT_EQ(bare->pixelHeight(), 12);
    EXPECT_EQ(letters(*GraphicsContext::rotatedImage(*source, std::nan(""))),
              (std::vector<std::string>{"....", "...."}));
}

}  // namespace
}  // namespace norvi

#include <gtest/gtest.h>

#include "core/MyTool.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/QrEncoder.h"
#include "platform/services/ScannerCamera.h"
#include "widgets/QRCodeGenerator.h"

namespace norvi {
namespace {

bool isClear(const Image& image, int x, int y) { return image.pixelAt(x, y).a == 0; }

// Every pixel of the square [x0, x1) x [y0, y1) is transparent.
bool allClear(const Image& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!isClear(image, x, y)) return false;
    return true;
}

TEST(QrCodeTest, PlainCodeHasTenPointModulesInsideAThirtyPointQuietZone) {
    EXPECT_FALSE(QRCodeGenerator::qrImageForString("", 270));
    EXPECT_FALSE(QRCodeGenerator::qrImageForString("abc", 0.9));
    EXPECT_FALSE(QRCodeGenerator::qrImageForString(std::string(3000, 'x'), 270)) << "too long for any version";

    auto code = QrEncoder::encodeString("abc", 0, QrEncoder::Level::L, QrEncoder::Mode::EightBit, true);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->version, 1);
    ASSERT_EQ(code->width, 21);

    auto image = QRCodeGenerator::qrImageForString("abc", 270.7);  // the side is cut to 270
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelWidth(), 270);
    ASSERT_EQ(image->pixelHeight(), 270);
    // Module (0, 0) is the dark corner of the top-left finder: exactly (30, 30, 10, 10).
    EXPECT_EQ(image->pixelAt(30, 30), Color::black());
    EXPECT_EQ(image->pixelAt(39, 39), Color::black());
    EXPECT_TRUE(isClear(*image, 29, 30));
    EXPECT_TRUE(isClear(*image, 30, 29));
    EXPECT_TRUE(allClear(*image, 0, 0, 270, 30));
    EXPECT_TRUE(allClear(*image, 0, 240, 270, 270));
    EXPECT_TRUE(allClear(*image, 0, 0, 30, 270));
    EXPECT_TRUE(allClear(*image, 240, 0, 270, 270));
    // Every module matches the code record.
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j)
            EXPECT_EQ(!isClear(*image, 35 + 10 * j, 35 + 10 * i), code->isDark(i, j)) << i << "," << j;
}

TEST(QrCodeTest, ModulesAreCollectedAndFilledInOnePass) {
    auto code = QrEncoder::encodeString("abc", 0, QrEncoder::Level::L, QrEncoder::Mode::EightBit, true);
    ASSERT_TRUE(code);
    GraphicsContext context(Size(270, 270));
    QRCodeGenerator::drawQRCode(*code, context, 270, 1, 1, Color(0, 0, 1, 0.2));
    ASSERT_EQ(context.operations().size(), 1u);
    EXPECT_EQ(context.operations()[0].kind, GraphicsContext::OpKind::FillPath);
    EXPECT_EQ(context.operations()[0].color, Color(0, 0, 1, 1));  // the colour's alpha is not used
}

TEST(QrCodeTest, PointAndPositionTypes) {
    // Module (0, 0) lies in the top-left finder; module (6, 8) is a dark timing module outside every
    // corner area.
    struct Case {
        int pointType, positionType;
        bool cornerSquare, cornerCircle, timingSquare, timingCircle, nothing;
    };
    const Case cases[] = {
        {0, 0, true, false, true, false, false},  {1, 0, false, true, false, true, false},
        {0, 1, true, false, true, false, false},  {1, 1, true, false, false, true, false},
        {2, 0, false, false, false, false, true}, {1, 2, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.pointType << " position " << c.positionType);
        auto image = QRCodeGenerator::qrImageForString("abc", 270, c.pointType, c.positionType, Color(1, 0, 0, 0.5));
        ASSERT_TRUE(image);
        if (c.nothing) {
            EXPECT_TRUE(allClear(*image, 0, 0, 270, 270));
            continue;
        }
        const auto shapeAt = [&](int x, int y) {
            // A square covers its corner pixel; a circle only its middle.
            const bool corner = !isClear(*image, x, y);
            const bool middle = image->pixelAt(x + 5, y + 5) == Color(1, 0, 0, 1);
            return std::pair<bool, bool>(corner && middle, !corner && middle);
        };
        EXPECT_EQ(shapeAt(30, 30), std::pair(c.cornerSquare, c.cornerCircle));
        EXPECT_EQ(shapeAt(110, 90), std::pair(c.timingSquare, c.timingCircle));
    }
}

TEST(QrCodeTest, DrawnCodesReadBackThroughTheScanner) {
    const std::string texts[] = {"http://shop.test/wap/index.php?ctl=store&id=12", "扫描结果 12345678"};
    for (const auto& text : texts) {
        for (int pointType : {0, 1}) {
            auto image = QRCodeGenerator::qrImageForString(text, 300, pointType, 1, Color(0.1, 0.1, 0.4, 1));
            ASSERT_TRUE(image);
            auto symbols = ScannerCamera::decode(*image);  // transparent parts read as white paper
            ASSERT_EQ(symbols.size(), 1u) << text << " point " << pointType;
            EXPECT_EQ(symbols[0].type, "QR-Code");
            // The decoder takes UTF-8 Chinese for Shift-JIS; the scanner's character-set fix restores it.
            EXPECT_EQ(MyTool::returnUF8String(symbols[0].data), text);
        }
    }
}

}  // namespace
}  // namespace norvi

/*
 * Tests the small text, colour and image helpers used across the app, each by its inputs and the
 * exact output expected. The garbled text for the repair test is made with the system's iconv, so
 * only the words it can convert are tried. The image tests write PNGs into a temporary resources
 * folder. Their fixture restores the main screen's size after each test, because one test changes
 * it.
 */
#include <iconv.h>

#include <gtest/gtest.h>

#include "core/BarButtonItemQuelm.h"
#include "core/ImageQuelm.h"
#include "core/MyTool.h"
#include "core/StringTarnix.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

TEST(MyToolTest, ColorWithHexString) {
    const Color orange = Color::rgb(252, 111, 7);
    // Six hex digits are accepted with or without '#' or a 0x/0X prefix, even "0x#", in either
    // case and with surrounding whitespace.
    for (const char* text : {"#fc6f07", "0XFC6F07", "  fc6f07 \n", "0x#fc6f07"}) {
        EXPECT_EQ(MyTool::colorWithHexString(text), orange) << text;
    }
    // Any other digit count, such as three-digit shorthand or eight digits, gives the clear
    // colour, and so does the empty text.
    for (const char* text : {"#FFF", "#FC6F0", "12345678", "", "0X#FC6F0"}) {
        EXPECT_TRUE(MyTool::colorWithHexString(text).isClear()) << text;
    }
    // All-zero digits give black, not the clear colour returned on failure.
    EXPECT_EQ(MyTool::colorWithHexString("000000"), Color::black());
}

TEST(MyToolTest, DigitChecks) {
    // isAllNum accepts only ASCII digits and is true for the empty text. isPureInt allows a sign
    // and surrounding whitespace but needs a digit. isNorviPwd rejects 7 digits and accepts 8,
    // with or without a plus sign. Arabic-Indic digits pass none of them.
    struct Case {
        const char* text;
        bool allNum, pureInt, pwd;
    } cases[] = {
        {"007", true, true, false},         {"-5", false, true, false},     {" 12 \n", false, true, false},
        {"1.5", false, false, false},       {"12a", false, false, false},   {"", true, false, false},
        {"1234567", true, true, false},     {"12345678", true, true, true}, {"+12345678", false, true, true},
        {"1234 5678", false, false, false}, {"٣٤٥", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyTool::isAllNum(c.text), c.allNum) << c.text;
        EXPECT_EQ(MyTool::isPureInt(c.text), c.pureInt) << c.text;
        EXPECT_EQ(MyTool::isNorviPwd(c.text), c.pwd) << c.text;
    }
}

TEST(MyToolTest, PriceTexts) {
    // A whole value prints with no decimals and any other value with exactly two, so 12.5 shows as
    // 12.50 and 3.456 as 3.46. The unit goes before or after the number depending on the function.
    EXPECT_EQ(MyTool::floatReservedString(12.0f, "￥"), "￥12");
    EXPECT_EQ(MyTool::floatReservedString(12.5f, "￥"), "￥12.50");
    EXPECT_EQ(MyTool::floatReservedString(0.1f, "￥"), "￥0.10");
    EXPECT_EQ(MyTool::floatReservedString(-3.0f, "￥"), "￥-3");
    EXPECT_EQ(MyTool::floatReservedStringBack(3.0f, "元"), "3元");
    EXPECT_EQ(MyTool::floatReservedStringBack(3.456f, "元"), "3.46元");
}

// Bytes read with the wrong decoder, as a scanner that took UTF-8 for Shift-JIS would produce them.
std::optional<std::string> misreadAsShiftJis(const std::string& utf8) {
    // Reads the UTF-8 bytes as if they were Shift-JIS and converts them to UTF-8, which gives the
    // garbled text. The output room is four bytes per input byte plus 8.
    iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* o = out.data();
    size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // A conversion error or unconverted input gives nullopt, and the caller then skips that word.
    if (rc == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    // Trims the buffer to what iconv wrote: its size minus the room left.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(MyToolTest, ReturnUF8StringRepairsMisreadText) {
    int repaired = 0;
    for (const char* original : {"中文", "团购", "商家优惠", "你好"}) {
        auto garbled = misreadAsShiftJis(original);
        if (!garbled) continue;
        EXPECT_EQ(MyTool::returnUF8String(*garbled), original);
        ++repaired;
    }
    // At least one word must make the round trip, since a word whose bytes are not valid Shift-JIS
    // gives no garbled form.
    EXPECT_GT(repaired, 0);
    // Plain ASCII survives; a text with no Shift-JIS form, or whose bytes are no UTF-8, comes back as given.
    EXPECT_EQ(MyTool::returnUF8String("http://example.com/a?b=1"), "http://example.com/a?b=1");
    EXPECT_EQ(MyTool::returnUF8String("😀 code"), "😀 code");
    EXPECT_EQ(MyTool::returnUF8String("ｱｲｳ"), "ｱｲｳ");
    EXPECT_EQ(MyTool::returnUF8String(""), "");
}

TEST(MyToolTest, DateToStringFollowsThePattern) {
    // Only the shape is checked, because the text comes from the current time: 19 characters, '-'
    // after the year and ':' after the hour.
    std::string text = MyTool::dateToString("yyyy-MM-dd HH:mm:ss");
    ASSERT_EQ(text.size(), 19u) << text;
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[13], ':');
    // Quoted text in the pattern is copied literally, followed by the space.
    EXPECT_EQ(MyTool::dateToString("'at' yyyy").substr(0, 3), "at ");
}

TEST(MyToolTest, ImageWithColor) {
    // The components 0.988, 0.435 and 0.0275 must come out as 252, 111 and 7 at both corners, at
    // scale 1. A zero width gives no image at all.
    auto image = MyTool::imageWithColor(Color(0.988, 0.435, 0.0275), Size(320, 64));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), Size(320, 64));
    EXPECT_EQ(image->scale(), 1.0);
    EXPECT_EQ(image->pixelAt(0, 0), Color::rgb(252, 111, 7));
    EXPECT_EQ(image->pixelAt(319, 63), Color::rgb(252, 111, 7));
    EXPECT_FALSE(MyTool::imageWithColor(Color::white(), Size(0, 10)));
}

TEST(StringTarnixTest, FileAppendAndDeleteCharacters) {
    // fileAppend puts the suffix before the extension of the last path part and ignores dots in
    // directory names. With no extension it ends in a bare dot.
    EXPECT_EQ(StringTarnix::fileAppend("splash.png", "-568h@2x"), "splash-568h@2x.png");
    EXPECT_EQ(StringTarnix::fileAppend("a.b/c.d.jpg", "_x"), "a.b/c.d_x.jpg");
    EXPECT_EQ(StringTarnix::fileAppend("dir.v2/name", "_x"), "dir.v2/name_x.");
    // deleteCharacters drops the last character, not the last byte, so a two-character Chinese
    // text keeps one whole character. One character or empty text gives "".
    EXPECT_EQ(StringTarnix::deleteCharacters("abc"), "ab");
    EXPECT_EQ(StringTarnix::deleteCharacters("价格"), "价");
    EXPECT_EQ(StringTarnix::deleteCharacters("a"), "");
    EXPECT_EQ(StringTarnix::deleteCharacters(""), "");
}

class ImageHelpersTest : public ::testing::Test {
protected:
    // One test sets the main screen size, so every test resets it on teardown.
    void TearDown() override { Screen::main().resetForTesting(); }
    TempEnvironment env;
};

TEST_F(ImageHelpersTest, ResizedAndFullScreenImages) {
    // A 21×15 image gets caps of 10 and 7, half of each side rounded down. With a ratio of 0.25,
    // 21 × 0.25 = 5.25 gives 5. A missing file gives null.
    Image::withPixels(21, 15, std::vector<std::uint8_t>(21 * 15 * 4, 255))->writePng(env.resources() + "/knob.png");
    auto caps = ImageQuelm::resizedImage("knob.png");
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->leftCapWidth(), 10);
    EXPECT_EQ(caps->topCapHeight(), 7);
    EXPECT_EQ(ImageQuelm::resizedImage("knob.png", 0.25, 1.0)->leftCapWidth(), 5);
    EXPECT_FALSE(ImageQuelm::resizedImage("missing.png"));

    Image::withPixels(2, 2, std::vector<std::uint8_t>(16, 255))->writePng(env.resources() + "/bg.png");
    Image::withPixels(4, 4, std::vector<std::uint8_t>(64, 255))->writePng(env.resources() + "/bg-568h@2x.png");
    // The default test screen picks the 4-pixel -568h@2x variant. A 320×480 screen picks the plain
    // 2-pixel image.
    EXPECT_EQ(ImageQuelm::fullscrennImage("bg.png")->pixelWidth(), 4);
    Screen::main().setForTesting(Size(320, 480));
    EXPECT_EQ(ImageQuelm::fullscrennImage("bg.png")->pixelWidth(), 2);
}

TEST_F(ImageHelpersTest, WaterMarkKeepsTheSourceSize) {
    // The watermark keeps the source's 10×8 size, takes the main screen's scale, and leaves the
    // corner pixel's red at the source's 200.
    auto source = Image::withPixels(10, 8, std::vector<std::uint8_t>(10 * 8 * 4, 200));
    auto marked =
        ImageQuelm::imageWithStringWaterMark(*source, "norvi", Rect(0, 0, 10, 8), Color::white(), Font::systemFont(8));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->size(), Size(10, 8));
    EXPECT_EQ(marked->scale(), Screen::main().scale());
    EXPECT_EQ(marked->pixelAt(0, 0).red8(), 200);
}

TEST_F(ImageHelpersTest, BarButtonItems) {
    int taps = 0;
    // An icon item sizes its button to the icon and, given an empty pressed name, uses the icon
    // for the highlighted state too. A non-empty pressed name replaces it, and a null callback is
    // accepted.
    auto back = BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [&] { ++taps; });
    auto button = std::dynamic_pointer_cast<Button>(back->customView());
    ASSERT_TRUE(button);
    auto icon = Image::named("ico_back.png");
    EXPECT_EQ(button->frame(), Rect(0, 0, icon->size().width, icon->size().height));
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal)->name(), "ico_back.png");
    EXPECT_EQ(button->backgroundImageForState(ControlState::Highlighted)->name(), "ico_back.png");
    back->tap();
    EXPECT_EQ(taps, 1);

    auto pressed = BarButtonItemQuelm::itemWithIcon("ico_back.png", "nopic.png", nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(pressed->customView())
                  ->backgroundImageForState(ControlState::Highlighted)
                  ->name(),
              "nopic.png");

    // The titled item is a fixed 50×30 button with a white title and no foreground image. Its tap
    // adds 10 to the icon item's 1, giving 11.
    auto titled = BarButtonItemQuelm::itemWithTitle("注册", "x.png", "y.png", [&] { taps += 10; });
    auto titledButton = std::dynamic_pointer_cast<Button>(titled->customView());
    EXPECT_EQ(titledButton->frame(), Rect(0, 0, 50, 30));
    EXPECT_EQ(titledButton->titleForState(ControlState::Normal), "注册");
    EXPECT_EQ(titledButton->titleColorForState(ControlState::Normal), Color::white());
    EXPECT_FALSE(titledButton->imageForState(ControlState::Normal));
    titled->tap();
    EXPECT_EQ(taps, 11);
}

}  // namespace
}  // namespace norvi

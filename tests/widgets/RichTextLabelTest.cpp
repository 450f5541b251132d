// The rich-text label: styled runs and emoticon boxes laid out at a width, the size that fits, the boxes'
// rectangles handed to its delegate after drawing, and the emoticon views placed over them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/graphics/TextMetrics.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "widgets/EmoticonViews.h"
#include "widgets/MarkupParser.h"
#include "widgets/NVGIFImageView.h"
#include "widgets/RichTextLabel.h"

namespace norvi {
namespace {

// Tells the emoticon views to take their places and keeps what the label reported.
class Drawn : public RichTextLabelDelegate {
public:
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override {
        ++calls;
        last = images;
        EmoticonViews::place(label, images);
    }
    int calls = 0;
    std::vector<MarkupImage> last;
};

std::vector<std::shared_ptr<NVGIFImageView>> emoticons(const View& label) {
    std::vector<std::shared_ptr<NVGIFImageView>> out;
    for (const auto& view : label.subviews()) {
        if (auto gif = std::dynamic_pointer_cast<NVGIFImageView>(view)) out.push_back(gif);
    }
    return out;
}

class RichTextLabelTest : public AppFixture {
protected:
    // "hi" and "there" around one 24-point emoticon box, in a 10-point font (5.5 points a Latin character).
    std::shared_ptr<RichTextLabel> label(double width, double height, const std::string& markup = "hi[x]there") {
        parser = MarkupParser();
        auto view = std::make_shared<RichTextLabel>(Rect(0, 0, width, height));
        view->setFont(Font::systemFont(10));
        view->setText(parser.attrStringFromMarkup(markup, {Parse("[x]", pictures.url("/x.gif"), 24, 24)}, {}, {}));
        return view;
    }

    MarkupParser parser;
    PictureServer pictures;
};

TEST_F(RichTextLabelTest, BoxesTakeTheirWidthAndHeightInTheLayout) {
    auto view = label(300, 100);
    // One line: 11 + 24 + 27.5 wide, as high as the box.
    EXPECT_EQ(view->sizeThatFits(Size(1000, 0)), Size(62.5, 24));
    // At 40 points the line ends after the box; "there" goes to a second line of the font's height.
    EXPECT_EQ(view->sizeThatFits(Size(40, 0)), Size(35, 24 + 12));
    // The layout kept for a width is made afresh for a new font: 20 points, 11 a Latin character, lines 24 high
    // ("hi", the box, "the", "re").
    view->setFont(Font::systemFont(20));
    EXPECT_EQ(view->sizeThatFits(Size(40, 0)), Size(33, 24 * 4));
    EXPECT_EQ(view->sizeThatFits(Size(1000, 0)), Size(101, 24));
    // Without boxes the label measures as TextMetrics does, in the runs' own font.
    StyledText plain("两个字 and more words");
    plain.setFont(Font::systemFont(16), 0, plain.length());
    view->setText(plain);
    EXPECT_EQ(view->sizeThatFits(Size(60, 0)), TextMetrics::sizeOf("两个字 and more words", Font::systemFont(16), 60));
    view->setText(StyledText());
    EXPECT_EQ(view->sizeThatFits(Size(60, 0)), Size(0, 0));
}

TEST_F(RichTextLabelTest, DrawingReportsTheBoxesAndTheViewsTakeThem) {
    auto drawn = std::make_shared<Drawn>();
    auto view = label(40, 36, "hi[x]there[x]");
    view->setImages(parser.images());
    view->setDelegate(drawn);
    view->layoutIfNeeded();
    ASSERT_EQ(drawn->calls, 1);
    ASSERT_EQ(drawn->last.size(), 2u);
    EXPECT_EQ(drawn->last[0].imgBounds, Rect(11, 0, 24, 24));
    // "there" fills the second line (24 to 36); the second box starts a third, below the label's 36 points.
    EXPECT_FALSE(drawn->last[1].imgBounds);
    auto shown = emoticons(*view);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->frame(), Rect(11, 0, 24, 24));
    EXPECT_EQ(shown[0]->imageURL(), pictures.url("/x.gif"));

    // Nothing changed: no second draw. A taller label draws again, and the views of the first draw go.
    view->layoutIfNeeded();
    EXPECT_EQ(drawn->calls, 1);
    view->setFrame(Rect(0, 0, 40, 60));
    view->layoutIfNeeded();
    EXPECT_EQ(drawn->calls, 2);
    shown = emoticons(*view);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->frame(), Rect(0, 36, 24, 24));

    // A text without emoticons leaves none of the old ones.
    view->setText(StyledText("plain"));
    view->setImages({});
    view->layoutIfNeeded();
    EXPECT_TRUE(emoticons(*view).empty());
}

// A label and a rich label showing the same text must break it into the same lines: the rich label's
// characters (through UTF-16, a piece each) and the plain text's must wrap alike, whatever the text and width.
TEST_F(RichTextLabelTest, AnUnstyledTextWrapsIntoThePlainTextsLines) {
    const std::vector<std::string> texts = {
        "",
        " ",
        "aaa bbb ccc",
        "trailing spaces at a wrap      and more",
        "一二三四五六七八九十",
        "mixed 中文 and latin words, 12 dishes; 服务 slow 👍🏻 ok",
        "line\nbreaks\n\nand an empty one\n",
        "averyveryverylongwordthatcannotfit in one line",
        "aaaaaaaaaa aaaaaaaaaa",  // ten characters are 71.5 points: a line exactly as wide as the width
        // Invalid bytes are one character each, also where they look like a character: an overlong form,
        // a surrogate, a code point past U+10FFFF, a sequence cut short; a U+FFFD written out is one.
        std::string("bad \xff\xe4\x80 bytes \xc0\x80 \xed\xa0\x80 \xf4\x90\x80\x80 \xef\xbf\xbd \xe4"),
        "好 好  好   好    好     end   ",
        // Full width outside the common CJK block (Hangul, kana, full-width punctuation, an extension-B
        // character) beside narrow characters past ASCII.
        "한글 かなカナ，全角！「引用」 café Ωmega · ð  naïve ﾊﾝｶｸ end",
    };
    const Font f = Font::systemFont(13);
    auto view = std::make_shared<RichTextLabel>();
    view->setFont(f);
    for (const auto& text : texts) {
        view->setText(StyledText(text));
        for (double width : {0.0, 1.0, 40.0, 71.5, 80.0, 143.0, 300.0}) {
            SCOPED_TRACE("\"" + text + "\" at " + std::to_string(width));
            std::vector<std::string> plain;
            // The plain lines keep the text's own bytes; the label's have U+FFFD for each invalid one.
            for (const auto& line : TextMetrics::lines(text, f, width)) plain.push_back(fromUtf16(toUtf16(line)));
            std::vector<std::string> rich;
            for (const auto& line : view->layoutAt(width).lines)
                rich.push_back(
                    fromUtf16(std::u16string_view(view->text().utf16()).substr(line.first, line.end - line.first)));
            EXPECT_EQ(rich, plain);
            EXPECT_EQ(view->sizeThatFits(Size(width, 0)), TextMetrics::sizeOf(text, f, width));
        }
    }
}

// Rows measure a text from the markup parser's boxes in one font, without styling it; the row they then show
// lays out the styled text (every character in that font, the boxes, mentions coloured). Both must give one
// height for every text, font and width, or a measured row is not the row shown.
TEST_F(RichTextLabelTest, AMarkupTextMeasuredFromItsBoxesIsAsHighAsItsStyledText) {
    const std::vector<Parse> expres = {Parse("[x]", pictures.url("/x.gif"), 24, 24),
                                       Parse("[xx]", pictures.url("/xx.gif"), 24, 24),
                                       Parse("【赞】", pictures.url("/z.gif"), 24, 24)};
    const std::vector<Parse> topics = {Parse("美食节", "")};
    const std::vector<Parse> members = {Parse("amy", "")};
    std::string hundredAndOne;
    for (int i = 0; i < 101; ++i) hundredAndOne += "[x]";
    hundredAndOne += "[x] tail";
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "锅底很香，毛肚新鲜[x] ";
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"no text", ""},
        {"line breaks only", "\n\n"},
        {"plain latin", "a few plain words that wrap"},
        {"emoji, two units each", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB 好吃 \xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"one emoticon", "好[x]"},
        {"three emoticons, two side by side", "[x][xx] and 【赞】"},
        {"nine emoticons", "[x][x][x] [x][x][x]\n[x][x][x]"},
        {"past the hundredth emoticon", hundredAndOne},
        {"mentions and topics", "回复 @amy: #美食节# 好[x]"},
        {"a key cut short", "[x"},
        {"long text", longText},
        {"breaks around boxes", "[x]\n\n[x]\n"},
        {"invalid bytes around keys", "\xFF[x]\xE5\xA5 [x\xFF] \xF0\x9F\x91[xx]"},
    };
    for (const Font& textFont : {Font::boldSystemFont(13), Font::systemFont(16)}) {
        for (const auto& [name, markup] : texts) {
            MarkupParser styler;
            StyledText styled = styler.attrStringFromMarkup(markup, expres, topics, members);
            styled.setFont(textFont, 0, styled.length());
            styled.setColor(Color::blue(), 0, styled.length());
            styler.attrStringParse(styled, expres, topics, members);
            const MarkupParser::Boxes boxes = MarkupParser::boxesFromMarkup(markup, expres);
            std::vector<std::size_t> locations;
            for (const auto& image : styler.images()) locations.push_back(image.location);
            // The same text and places once the measured text is turned into UTF-16.
            std::vector<std::size_t> places = boxes.locations;
            EXPECT_EQ(toUtf16(boxes.text, places), styled.utf16()) << name;
            EXPECT_EQ(places, locations) << name;
            auto view = std::make_shared<RichTextLabel>();
            view->setText(styled);
            for (double width : {0.0, 24.0, 100.0, 256.0}) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + ", " + textFont.toString());
                const double height = view->sizeThatFits(Size(width, 0)).height;
                EXPECT_EQ(RichTextLabel::heightOf(styled, view->font(), width), height);
                EXPECT_EQ(RichTextLabel::heightOf(boxes.text, boxes.locations, MarkupParser::box(), textFont,
                                                  view->font(), width),
                          height);
            }
        }
    }
}

}  // namespace
}  // namespace norvi

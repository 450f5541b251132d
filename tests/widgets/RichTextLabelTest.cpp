// The rich-text label: styled runs and emoticon boxes laid out at a width, the size that fits, the boxes'
// rectangles handed to its delegate after drawing, and the emoticon views placed over them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace norvi

// Autoresizing masks: how a subview follows a change of its superview's size.

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/View.h"

namespace norvi {
namespace {

using A = View::Autoresizing;

// UI state is reset before and after each test so that no views or screens carry over between
// tests.
class AutoresizingTest : public ::testing::Test {
protected:
    void SetUp() override { resetUiStateForTesting(); }
    void TearDown() override { resetUiStateForTesting(); }
};

TEST_F(AutoresizingTest, FlexiblePartsShareTheChangeByTheirSizes) {
    // A 100 x 30 view at (10, 20) in a 320 x 100 superview: margins 10 | 210 across and 20 | 50 down.
    struct Case {
        const char* name;
        std::uint32_t mask;
        // Worked example: 320 to 375 is a change of 55. With both margins flexible they share 10 +
        // 210 = 220, so the left one gets 55 * 10 / 220 = 2.5 and x becomes 12.5. With width as
        // well the share is over 320, so x gains 55 * 10 / 320 and the width 55 * 100 / 320. Going
        // down to 200 is a change of -120, which would make the width -20, so it is held at 0.
        Size to;
        Rect expected;
    } cases[] = {
        {"none keeps the frame", A::None, Size(375, 150), Rect(10, 20, 100, 30)},
        {"width takes the whole change", A::FlexibleWidth, Size(375, 150), Rect(10, 20, 155, 30)},
        {"left margin keeps the right one", A::FlexibleLeftMargin, Size(375, 150), Rect(65, 20, 100, 30)},
        {"right margin alone moves nothing", A::FlexibleRightMargin, Size(375, 150), Rect(10, 20, 100, 30)},
        {"both margins by their sizes", A::FlexibleLeftMargin | A::FlexibleRightMargin, Size(375, 100),
         Rect(10 + 55 * 10.0 / 220, 20, 100, 30)},
        {"margins and width", A::FlexibleLeftMargin | A::FlexibleWidth | A::FlexibleRightMargin, Size(375, 100),
         Rect(10 + 55 * 10.0 / 320, 20, 100 + 55 * 100.0 / 320, 30)},
        {"height", A::FlexibleHeight, Size(320, 150), Rect(10, 20, 100, 80)},
        {"top margin keeps the bottom one", A::FlexibleTopMargin, Size(320, 150), Rect(10, 70, 100, 30)},
        {"top and bottom margins", A::FlexibleTopMargin | A::FlexibleBottomMargin, Size(320, 150),
         Rect(10, 20 + 50 * 20.0 / 70, 100, 30)},
        {"width and height", A::FlexibleWidth | A::FlexibleHeight, Size(414, 150), Rect(10, 20, 194, 80)},
        {"a width never goes below 0", A::FlexibleWidth, Size(200, 100), Rect(10, 20, 0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<View>(Rect(0, 0, 320, 100));
        auto child = std::make_shared<View>(Rect(10, 20, 100, 30));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The origin also moves to (5, 5), yet only the size change reaches the subview.
        parent->setFrame(Rect(Point(5, 5), c.to));
        EXPECT_DOUBLE_EQ(child->frame().x(), c.expected.x());
        EXPECT_DOUBLE_EQ(child->frame().y(), c.expected.y());
        EXPECT_DOUBLE_EQ(child->frame().width(), c.expected.width());
        EXPECT_DOUBLE_EQ(child->frame().height(), c.expected.height());
    }
}

TEST_F(AutoresizingTest, ZeroSizedPartsShareEquallyAndTheChangeReachesGrandchildren) {
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto edge = std::make_shared<View>(Rect(0, 0, 0, 0));
    // The edge view has both flexible parts at size 0, so the 60 points of growth are shared
    // equally: 30 to the left margin and 30 to the width.
    edge->setAutoresizingMask(A::FlexibleLeftMargin | A::FlexibleWidth);
    parent->addSubview(edge);
    auto middle = std::make_shared<View>(Rect(0, 0, 100, 50));
    middle->setAutoresizingMask(A::FlexibleWidth);
    auto inner = std::make_shared<View>(Rect(80, 0, 20, 20));
    inner->setAutoresizingMask(A::FlexibleLeftMargin);
    // inner is a grandchild. It follows middle's own 60-point growth, so its flexible left margin
    // goes from 80 to 140.
    middle->addSubview(inner);
    parent->addSubview(middle);

    parent->setFrame(Rect(0, 0, 160, 100));
    EXPECT_EQ(edge->frame(), Rect(30, 0, 30, 0));
    EXPECT_EQ(middle->frame(), Rect(0, 0, 160, 50));
    EXPECT_EQ(inner->frame(), Rect(140, 0, 20, 20));

    // A size change through the bounds does the same; only the origin changing (a scroll) does nothing.
    parent->setBounds(Rect(0, 0, 120, 100));
    EXPECT_EQ(middle->frame(), Rect(0, 0, 120, 50));
    EXPECT_EQ(inner->frame(), Rect(100, 0, 20, 20));
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
    auto page = std::make_shared<View>(Rect(0, 0, 100, 100));
    page->setAutoresizingMask(A::FlexibleWidth);
    scroll->addSubview(page);
    // A content offset changes only the bounds origin, so the page keeps its 100-point width.
    scroll->setContentOffset(Point(40, 0));
    EXPECT_EQ(page->frame(), Rect(0, 0, 100, 100));
}

TEST_F(AutoresizingTest, AViewThatDoesNotResizeItsSubviewsLeavesThem) {
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    // With subview resizing off, the child's flexible width and height are ignored.
    parent->setAutoresizesSubviews(false);
    auto child = std::make_shared<View>(Rect(0, 0, 100, 100));
    child->setAutoresizingMask(A::FlexibleWidth | A::FlexibleHeight);
    parent->addSubview(child);
    parent->setFrame(Rect(0, 0, 200, 200));
    EXPECT_EQ(child->frame(), Rect(0, 0, 100, 100));
}

}  // namespace
}  // namespace norvi

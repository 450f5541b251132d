/*
 * Tests the badge view: drawing geometry that follows the text width, fill colours driven by the
 * parent cell's selection and highlight, clipping at the frame with an optional shadow, and
 * passing touches to a delegate. drawBadge renders into a recording context at scale 1 and picks
 * out the body fill and the text operation, so the tests can check both recorded rects and sampled
 * pixels.
 */
#include <gtest/gtest.h>

#include "core/UIBadgeView.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {
namespace {

// body and text point into the context's operation list, so the context is kept here to keep those
// pointers valid.
struct Drawn {
    std::shared_ptr<GraphicsContext> context;
    const GraphicsContext::Operation* body = nullptr;
    const GraphicsContext::Operation* text = nullptr;
};

Drawn drawBadge(UIBadgeView& badge) {
    Drawn d;
    d.context = std::make_shared<GraphicsContext>(badge.frame().size, 1.0);
    badge.draw(*d.context, badge.bounds());
    for (auto& op : d.context->operations()) {
        // Only the first fill is taken as the body, so any later fills are skipped; the last text
        // operation wins.
        if (op.kind == GraphicsContext::OpKind::FillPath && !d.body) d.body = &op;
        if (op.kind == GraphicsContext::OpKind::DrawText) d.text = &op;
    }
    return d;
}

TEST(UIBadgeViewTest, GeometryFollowsTheTextWidth) {
    UIBadgeView badge(Rect(0, 0, 60, 30));
    EXPECT_EQ(badge.font(), Font::boldSystemFont(14));
    EXPECT_TRUE(badge.backgroundColor().isClear());
    for (const char* text : {"3", "12", "", "99+"}) {
        SCOPED_TRACE(text);
        badge.setBadgeString(text);
        // With a text width t the body is (2, 2, t + 9, 17), the text starts at x 7 and the width
        // is t + 16. For example, t = 8 gives a 17-wide body from 2 to 19 and a width of 24.
        double t = TextMetrics::widthOf(text, badge.font());
        auto d = drawBadge(badge);
        ASSERT_TRUE(d.body);
        ASSERT_TRUE(d.text);
        EXPECT_EQ(d.body->rect, Rect(2, 2, t + 9, 17));
        EXPECT_NEAR(d.text->rect.x(), 7, 1e-9);
        EXPECT_EQ(d.text->text, text);
        // The width is compared after truncation to an unsigned integer.
        EXPECT_EQ(badge.width(), static_cast<std::uint64_t>(t + 16));
        // The white outline reaches from x = 1 to x = t + 12.
        EXPECT_EQ(d.context->pixelAt(1.5, 10), Color::white());
        EXPECT_EQ(d.context->pixelAt(t + 11.5, 10), Color::white());
        EXPECT_TRUE(d.context->pixelAt(t + 13.5, 10).isClear());
    }
}

// The default fill is rgb(31, 41, 255). Under a selected parent cell it turns white until a
// highlighted colour is set, then shows that colour for both selection and highlight. With both
// cleared it returns to the badge colour.
TEST(UIBadgeViewTest, FillColours) {
    UIBadgeView badge(Rect(0, 0, 30, 30));
    badge.setBadgeString("1");
    EXPECT_EQ(badge.fillColor(), Color::rgb(31, 41, 255));
    EXPECT_EQ(drawBadge(badge).body->color, Color::rgb(31, 41, 255));
    // Below the sheen the body shows its own colour.
    EXPECT_EQ(drawBadge(badge).context->pixelAt(6, 16), Color::rgb(31, 41, 255));
    badge.setBadgeColor(Color::orange());
    EXPECT_EQ(drawBadge(badge).context->pixelAt(6, 16), Color::orange());

    auto cell = std::make_shared<TableViewCell>();
    badge.setParent(cell);
    cell->setSelected(true);
    EXPECT_EQ(badge.fillColor(), Color::white());
    badge.setBadgeColorHighlighted(Color::red());
    EXPECT_EQ(badge.fillColor(), Color::red());
    cell->setSelected(false);
    cell->setHighlighted(true);
    EXPECT_EQ(badge.fillColor(), Color::red());
    cell->setHighlighted(false);
    EXPECT_EQ(badge.fillColor(), Color::orange());
}

TEST(UIBadgeViewTest, WideTextIsCutAtTheFrameAndShadowIsOptional) {
    UIBadgeView badge(Rect(0, 0, 30, 30));
    // The body plus its 2-point inset grows past the 30-wide frame, but the context stays 30
    // pixels wide, so the drawing is cut at the frame.
    badge.setBadgeString("12345");  // wider than the 18 points that fit
    auto d = drawBadge(badge);
    EXPECT_GT(d.body->rect.width() + 2, 30);
    EXPECT_EQ(d.context->pixelWidth(), 30);

    badge.setBadgeString("8");
    // The body of the "8" badge ends at y 19, so y 21.5 is blank unless the shadow is on.
    EXPECT_TRUE(drawBadge(badge).context->pixelAt(10, 21.5).isClear());
    badge.setShadowEnabled(true);
    EXPECT_EQ(drawBadge(badge).context->pixelAt(10, 21.5), Color(0, 0, 1, 1));
}

// Records every parent handed to selectedTab, in order.
class RecordingDelegate : public UIBadgeViewDelegate {
public:
    void selectedTab(const std::shared_ptr<View>& parent) override { told.push_back(parent); }
    std::vector<std::shared_ptr<View>> told;
};

TEST(UIBadgeViewTest, TouchGoesToTheDelegateWithTheBadgesParent) {
    auto holder = std::make_shared<View>(Rect(0, 0, 100, 50));
    auto badge = std::make_shared<UIBadgeView>(Rect(36, 0, 30, 30));
    holder->addSubview(badge);
    // The point (40, 10) falls inside the badge's frame, x 36 to 66, so the tap is taken even with
    // no delegate set.
    EXPECT_TRUE(holder->tapAt(Point(40, 10)));  // taken, even without a delegate
    auto delegate = std::make_shared<RecordingDelegate>();
    badge->setDelegate(delegate);
    EXPECT_TRUE(holder->tapAt(Point(40, 10)));
    ASSERT_EQ(delegate->told.size(), 1u);
    // The delegate receives the view holding the badge, not the badge itself.
    EXPECT_EQ(delegate->told[0], holder);
}

}  // namespace
}  // namespace norvi

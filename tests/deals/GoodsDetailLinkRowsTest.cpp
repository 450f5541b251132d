// The goods detail's link rows: the rating row and the "查看图文详情" row, their look while shown and pressed,
// and the taps they hand to their delegate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Theme.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailCell3.h"
#include "deals/GoodsDetailCell3Delegate.h"
#include "deals/GoodsDetailCheckCell.h"
#include "deals/GoodsDetailCheckCellDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

using GoodsDetailLinkRowsTest = AppFixture;

// One recorder serves both row delegates, adding a word for each tap, so the order of taps across
// the two rows can be checked.
class LinkTaps : public GoodsDetailCell3Delegate, public GoodsDetailCheckCellDelegate {
public:
    void goCommentListAction() override { seen.push_back("comments"); }
    void goMoreMessageAction() override { seen.push_back("details"); }
    std::vector<std::string> seen;
};

// What both rows share: one white full-width button of 40 points with a hairline border, grey behind and a
// white title while pressed, and the arrow 25 points from the right edge.
void expectLinkRowLook(const GoodsDetailLinkRow& row, const Color& titleColor) {
    // The check works on the shared link-row base, so both rows run through it. It reads the
    // normal look first, then the pressed look, and clears the highlight again so later checks see
    // the normal state.
    const auto& button = row.linkButton();
    EXPECT_EQ(button->frame(), Rect(0, 0, 320, 40));
    EXPECT_EQ(button->backgroundColor(), Color::white());
    EXPECT_DOUBLE_EQ(button->borderWidth(), 0.5);
    EXPECT_EQ(button->borderColor(), Theme::hairline());
    EXPECT_EQ(button->currentTitleColor(), titleColor);
    EXPECT_FALSE(button->currentBackgroundImage());
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitleColor(), Color::white());
    ASSERT_TRUE(button->currentBackgroundImage());
    EXPECT_EQ(button->currentBackgroundImage()->name(), Image::named("bg_selected.png")->name());
    button->setHighlighted(false);
    // The arrow starts at 295, 14 from the top, and is 7 by 12, which centres it vertically in the
    // 40-point row.
    EXPECT_EQ(row.arrowView()->frame(), Rect(320 - 25, 14, 7, 12));
    ASSERT_TRUE(row.arrowView()->image());
    EXPECT_EQ(row.arrowView()->image()->name(), Image::named("ico_more.png")->name());
    EXPECT_DOUBLE_EQ(row.frame().height(), 40);
}

TEST_F(GoodsDetailLinkRowsTest, RatingRowShowsTheCountAndTheStars) {
    struct Case {
        int count;
        float point;
        const char* title;
        float stars;
    } cases[] = {
        {0, 0, "0人评分", 0},
        {12, 3.5f, "12人评分", 3.5f},
        {1, 5, "1人评分", 5},
    };
    // One row is refilled for every case, so each fill must replace the previous title and stars,
    // and the height stays 40 whatever the count.
    auto row = std::make_shared<GoodsDetailCell3>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        row->setCellContent(record<Goods>({{"dp_count", c.count}, {"avg_point", c.point}}));
        EXPECT_EQ(row->checkCommentBtn()->titleForState(ControlState::Normal), c.title);
        EXPECT_FLOAT_EQ(row->ratingView()->rating(), c.stars);
        EXPECT_DOUBLE_EQ(row->getCellHeight(), 40);
    }
    // The comment button is the link button itself, so the shared look check covers it.
    EXPECT_EQ(row->checkCommentBtn(), row->linkButton());
    expectLinkRowLook(*row, Theme::detailGrey());
    const auto& button = row->checkCommentBtn();
    EXPECT_DOUBLE_EQ(button->titleLabel()->font().size, 15);
    // Right-aligned with a 30-point right inset, the title ends at 290, short of the arrow that
    // starts at 295.
    EXPECT_EQ(button->contentHorizontalAlignment(), Control::HorizontalAlignment::Right);
    EXPECT_EQ(button->contentEdgeInsets(), EdgeInsets(0, 0, 0, 30));
    // The stars only show the average and cannot be changed by touch.
    EXPECT_FALSE(row->ratingView()->canTouch());
    EXPECT_DOUBLE_EQ(row->ratingView()->frame().x(), 15);
    EXPECT_EQ(row->ratingView()->superview(), row->contentView());
}

TEST_F(GoodsDetailLinkRowsTest, DetailsRowIsAnOrangeLinkAtTheLeft) {
    auto row = std::make_shared<GoodsDetailCheckCell>();
    // The title is there at construction; this row is never filled with content.
    EXPECT_EQ(row->linkButton()->titleForState(ControlState::Normal), "查看图文详情");
    expectLinkRowLook(*row, Theme::accent());
    EXPECT_DOUBLE_EQ(row->linkButton()->titleLabel()->font().size, 16);
    EXPECT_EQ(row->linkButton()->contentHorizontalAlignment(), Control::HorizontalAlignment::Left);
    EXPECT_EQ(row->linkButton()->contentEdgeInsets(), EdgeInsets(0, 15, 0, 0));
}

TEST_F(GoodsDetailLinkRowsTest, TapsGoToTheDelegateWhileItLives) {
    auto taps = std::make_shared<LinkTaps>();
    auto rating = std::make_shared<GoodsDetailCell3>();
    auto details = std::make_shared<GoodsDetailCheckCell>();
    // Without a delegate a tap does nothing.
    rating->checkCommentBtn()->tap();
    details->linkButton()->tap();
    EXPECT_TRUE(taps->seen.empty());

    rating->setDelegate(taps);
    details->setDelegate(taps);
    rating->checkCommentBtn()->tap();
    details->linkButton()->tap();
    rating->checkCommentBtn()->tap();
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"comments", "details", "comments"}));

    // A delegate that has gone is not called; the rows do not keep it alive.
    std::weak_ptr<LinkTaps> weak = taps;
    // Once the only strong reference is dropped the delegate expires, which shows the rows hold it
    // only weakly; the taps after this must not reach it.
    taps.reset();
    EXPECT_TRUE(weak.expired());
    rating->checkCommentBtn()->tap();
    details->linkButton()->tap();

    // The button does not keep its row alive.
    std::weak_ptr<GoodsDetailCell3> weakRow = rating;
    // Releasing the test's reference frees the row even though its button's tap action is still
    // set up, so that action does not own the row.
    rating.reset();
    EXPECT_TRUE(weakRow.expired());
}

}  // namespace
}  // namespace norvi

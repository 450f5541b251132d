// The coupon detail's rows on their own: the head row's claim button, the description and use-notice rows
// growing to their pages, the coupon comment row's measured text, and the sample store block.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "deals/Youhui.h"
#include "deals/YouhuiComment.h"
#include "deals/YouhuiCommentItem.h"
#include "deals/YouhuiDetailCell0.h"
#include "deals/YouhuiDetailCell0Delegate.h"
#include "deals/YouhuiDetailCell1.h"
#include "deals/YouhuiDetailCell2.h"
#include "deals/YouhuiDetailCell3.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "support/AppFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

// Counts how many times the head row hands a claim to its delegate.
class ClaimLog : public YouhuiDetailCell0Delegate {
public:
    void receiveAction() override { ++claims; }
    int claims = 0;
};

using YouhuiDetailRowsTest = AppFixture;

Youhui sampleCoupon() {
    Youhui coupon;
    // Only youhui_info is given. score_limit arrives as text and avg_point as 3.66, which the head
    // row shows rounded to one decimal place: "3.7".
    coupon.setJson({{"youhui_info",
                     {{"name", "满100减20"},
                      {"user_count", 7},
                      {"score_limit", "15"},
                      {"total_num", 3},
                      {"user_limit", 1},
                      {"expire_day", 30},
                      {"last_time_format", "2天"},
                      {"avg_point", 3.66},
                      {"description", "<p>说明</p>"},
                      {"use_notice", "<p>须知</p>"}}}});
    return coupon;
}

TEST_F(YouhuiDetailRowsTest, TheHeadRowShowsTheFiguresAndHandsTheClaimOn) {
    auto row = std::make_shared<YouhuiDetailCell0>();
    row->setCellContent(sampleCoupon());
    EXPECT_EQ(row->scoreLabel()->text(), "15");
    EXPECT_EQ(row->useTimeLabel()->text(), "30");
    EXPECT_EQ(row->pointLabel()->text(), "3.7");
    // The first press happens before any delegate is set and must not reach one. The count after
    // setDelegate is therefore 1, not 2.
    row->receiveButton()->sendActions(ControlEvent::TouchUpInside);  // no delegate: nothing happens
    auto log = std::make_shared<ClaimLog>();
    row->setDelegate(log);
    row->receiveButton()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(log->claims, 1);
}

TEST_F(YouhuiDetailRowsTest, HtmlRowsGrowToTheirPages) {
    // panel is the expected panel height once the page reports 100. That gives 140 - 100 = 40
    // around the description page and 150 - 100 = 50 around the notice page.
    struct Case {
        std::shared_ptr<YouhuiHtmlCellBase> row;
        std::string title, html;
        double panel;
    } cases[] = {
        {std::make_shared<YouhuiDetailCell2>(), "优惠券详情", "<p>说明</p>", 140},
        {std::make_shared<YouhuiDetailCell3>(), "使用详情", "<p>须知</p>", 150},
    };
    const Youhui coupon = sampleCoupon();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Before the page answers its height script, setContent returns the fixed kRowHeight.
        EXPECT_DOUBLE_EQ(c.row->setContent(coupon, 3, 0), YouhuiHtmlCellBase::kRowHeight);
        EXPECT_EQ(c.row->titleLabel()->text(), c.title);
        c.row->webView()->setScriptAnswer(HomeZtCell::kHeightScript, "100");
        // Advancing 0.3 s lets the page finish loading and read the answered height "100".
        advance(0.3);
        EXPECT_EQ(c.row->webView()->document().html, c.html);
        EXPECT_DOUBLE_EQ(c.row->webView()->frame().height(), 100);
        EXPECT_DOUBLE_EQ(c.row->panelView()->frame().height(), c.panel);
    }
}

TEST_F(YouhuiDetailRowsTest, ACommentRowIsAsHighAsItsTextUpTo460Points) {
    YouhuiCommentItem row;
    YouhuiComment comment;
    comment.setJson({{"content", "好用"}, {"user_name", "amy"}, {"create_time_format", "11-20"}});
    const double oneLine = row.setCellContent(comment);
    EXPECT_EQ(row.user_name()->text(), "amy");
    EXPECT_EQ(row.create_time_format()->text(), "11-20");
    // The separator line starts right under the text, and the row height is the line's bottom plus
    // a 10-point margin.
    EXPECT_DOUBLE_EQ(row.line()->frame().y(), row.content()->frame().maxY());
    EXPECT_DOUBLE_EQ(oneLine, row.line()->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(row.getCellHeight(), oneLine);
    EXPECT_DOUBLE_EQ(row.content()->frame().height(), TextMetrics::sizeOf("好用", row.content()->font(), 0).height);

    std::string longText;
    // 2000 characters is far more text than fits in kContentMaxHeight, so the content height is
    // cut to that cap.
    for (int i = 0; i < 2000; ++i) longText += "长";
    comment.setContent(longText);
    const double capped = row.setCellContent(comment);
    EXPECT_DOUBLE_EQ(row.content()->frame().height(), YouhuiCommentItem::kContentMaxHeight);
    // With the capped text the row is the content's bottom plus 0.5 for the line plus the 10-point
    // margin.
    EXPECT_DOUBLE_EQ(capped, row.content()->frame().maxY() + 0.5 + 10);

    // Refilled with a short text after a long one, the row measures within its full width again.
    comment.setContent("好用");
    // The height must match the first fill exactly, so the content width the long text left behind
    // must not shrink the measuring width.
    EXPECT_DOUBLE_EQ(row.setCellContent(comment), oneLine);
}

TEST_F(YouhuiDetailRowsTest, TheStoreBlockShowsItsSampleWhateverTheCoupon) {
    YouhuiDetailCell1 row;
    const Youhui coupon = sampleCoupon();
    // With both trailing arguments 0 the row shows no block and is 0 high.
    EXPECT_DOUBLE_EQ(row.setCellContent(coupon, 0, 0), 0);
    EXPECT_FALSE(row.blockView());
    // With the last argument 2, a middle argument of 0 gives the titled block at kTitleHeight and
    // a middle argument of 1 gives the sample store block. Neither depends on the coupon's own
    // data.
    EXPECT_DOUBLE_EQ(row.setCellContent(coupon, 0, 2), YouhuiDetailCell1::kTitleHeight);
    EXPECT_TRUE(findLabel(row.blockView(), "支持门店"));
    const double store = row.setCellContent(coupon, 1, 2);
    EXPECT_TRUE(findLabel(row.blockView(), "门店名称"));
    EXPECT_TRUE(findLabel(row.blockView(), "2.35千米 （离我最近）"));
    // Refilling replaces the block, so the title label from the previous fill is gone.
    EXPECT_FALSE(findLabel(row.blockView(), "支持门店")) << "a refill shows only the new block";
    EXPECT_GT(store, 60);
    EXPECT_DOUBLE_EQ(row.frame().height(), store);
}

}  // namespace
}  // namespace norvi

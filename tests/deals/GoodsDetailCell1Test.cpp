// The goods detail's title row: where the brief, tags and sales line go, the height it answers, the tag icons,
// and the sale countdown on the manual clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Theme.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailCell1.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Each fill's returned height is kept in height so the tests can compare it with the frames the
// row laid out. kTagsTop is where the tags start: the 35-point title, one 16.8-point brief line
// and 7 points down to the separator, then 10 more, which is 68.8.
class GoodsDetailCell1Test : public AppFixture {
protected:
    // A filled row; its brief is one line of 14-point text (16.8 high), so the separator lies at
    // 35 + 16.8 + 7 and the tags start 10 below it.
    std::shared_ptr<GoodsDetailCell1> filled(int tagCount, std::int64_t secondsLeft = 0) {
        auto row = std::make_shared<GoodsDetailCell1>();
        // setCellContent lays the row out and returns its height; the row's own frame height is
        // expected to match it.
        height = row->setCellContent(goods(tagCount, secondsLeft));
        return row;
    }
    // Builds a record with tagCount tags, where tag i has kind i and text "tag" + i. end_time lies
    // secondsLeft after now_time, so the countdown starts at exactly secondsLeft; for 100 that is
    // 1700000100 against 1700000000.
    static Goods goods(int tagCount, std::int64_t secondsLeft) {
        json tags = json::array();
        for (int i = 0; i < tagCount; ++i) tags.push_back({{"k", i}, {"v", "tag" + std::to_string(i)}});
        return record<Goods>({{"sub_name", "双人套餐"},
                              {"brief", "好"},
                              {"buy_count", 37},
                              {"deal_tags", tags},
                              {"now_time", 1700000000},
                              {"end_time", 1700000000 + secondsLeft}});
    }
    // Counts the timers still scheduled on the main run loop, which shows whether a countdown was
    // stopped or released.
    static std::size_t pendingTimers() { return RunLoop::main().pendingTimerCount(); }

    static constexpr double kTagsTop = 35 + 16.8 + 7 + 10;
    double height = 0;
};

TEST_F(GoodsDetailCell1Test, HeightFollowsTheBriefAndTheLinesOfTags) {
    struct Case {
        int tags;
        // Each expected position is kTagsTop plus 21 for each line of tags, plus 22 for each line
        // after the first.
        double tagsBottom;  // goodsOtherViewY after the fill
        double iconY;       // the sales icon; its label is 1 point higher below tags
        double labelY;
    } cases[] = {
        // Without tags the sales line starts where the tags would.
        {0, kTagsTop, kTagsTop, kTagsTop},
        // One line of tags ends 21 below its start; the icon sits 9 and the label 8 below that.
        {1, kTagsTop + 21, kTagsTop + 30, kTagsTop + 29},
        {3, kTagsTop + 21, kTagsTop + 30, kTagsTop + 29},
        // A second line starts 22 lower.
        {4, kTagsTop + 22 + 21, kTagsTop + 22 + 30, kTagsTop + 22 + 29},
        {7, kTagsTop + 44 + 21, kTagsTop + 44 + 30, kTagsTop + 44 + 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags);
        auto row = filled(c.tags);
        // The separator depends only on the one-line brief, so it stays at 58.8 whatever the tag
        // count.
        EXPECT_NEAR(row->lineView()->frame().y(), 35 + 16.8 + 7, 1e-9);
        EXPECT_NEAR(row->goodsOtherViewY(), c.tagsBottom, 1e-9);
        EXPECT_NEAR(row->saleImg()->frame().y(), c.iconY, 1e-9);
        EXPECT_NEAR(row->saleLabel()->frame().y(), c.labelY, 1e-9);
        // The panel ends 7 points below the sales label, the row 10 points further down.
        const double salesBottom = c.labelY + 18;
        EXPECT_NEAR(height, salesBottom + 17, 1e-9);
        EXPECT_NEAR(row->frame().height(), height, 1e-9);
        EXPECT_NEAR(row->panelView()->frame().height(), salesBottom + 7, 1e-9);
        // The bottom line sits half a point above the panel's bottom edge.
        EXPECT_NEAR(row->bottomLineView()->frame().y(), salesBottom + 7 - 0.5, 1e-9);
        EXPECT_EQ(row->tagButtons().size(), static_cast<std::size_t>(c.tags));
    }
}

// The goods detail measures its title row with rowHeight, without building a row: it must give the height a
// filled row lays itself out to, whatever the title, the brief, the tags, the countdown beside the sales line
// and the screen's width.
TEST_F(GoodsDetailCell1Test, RowHeightWithoutARowIsTheFilledRowsHeight) {
    auto repeated = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    // The second title repeats a phrase 12 times so that it wraps over several lines.
    const std::vector<std::string> titles = {"双人套餐", repeated("超值双人火锅套餐", 12)};
    // The briefs cover an empty one, a single character, one long run, and mixed text with a blank
    // line between paragraphs.
    const std::vector<std::string> briefs = {
        "", "好", repeated("长", 80), "Good value 好吃不贵, 12 dishes; 服务 slow.\n第二段\n\n" + repeated("长", 25)};
    const int tagCounts[] = {0, 1, 3, 4, 7};
    // The main screen is resized for each width and restored after the loop, so later tests run on
    // the default 320-point screen.
    for (double width : {320.0, 375.0, 414.0}) {
        Screen::main().setForTesting(Size(width, 568));
        // One row is reused for every combination, so any state an earlier fill leaves behind
        // would change the later heights.
        auto row = std::make_shared<GoodsDetailCell1>();
        for (const auto& title : titles) {
            for (const auto& brief : briefs) {
                for (int tags : tagCounts) {
                    for (bool missingTag : {false, true}) {
                        for (std::int64_t secondsLeft : {0, 100}) {
                            SCOPED_TRACE(std::to_string(width) + " points wide, title of " +
                                         std::to_string(title.size()) + " bytes, brief \"" + brief + "\", " +
                                         std::to_string(tags) + " tags" + (missingTag ? " and a missing one" : "") +
                                         (secondsLeft ? ", countdown shown" : ", no countdown"));
                            Goods g = goods(tags, secondsLeft);
                            g.setSub_name(title);
                            g.setBrief(brief);
                            // A null entry is put in front of the tags; rowHeight and the laid-out
                            // row must treat it the same way.
                            if (missingTag) {
                                auto withMissing = g.goodsOtherArray();
                                withMissing.insert(withMissing.begin(), nullptr);
                                g.setGoodsOtherArray(withMissing);
                            }
                            // Three measures must agree: the reused row, the static rowHeight that
                            // needs no row, and a fresh row.
                            const double height = row->setCellContent(g);
                            EXPECT_EQ(GoodsDetailCell1::rowHeight(g), height);
                            EXPECT_EQ(std::make_shared<GoodsDetailCell1>()->setCellContent(g), height);
                            // The laid-out pieces end where the height says: the panel 10 points above it.
                            EXPECT_DOUBLE_EQ(row->panelView()->frame().maxY() + 10, height);
                            EXPECT_DOUBLE_EQ(row->saleLabel()->frame().maxY() + 17, height);
                            // Every tag button must end above the sales label, so the two never
                            // overlap.
                            for (const auto& button : row->tagButtons())
                                EXPECT_LT(button->frame().maxY(), row->saleLabel()->frame().y());
                        }
                    }
                }
            }
        }
    }
    Screen::main().resetForTesting();
}

TEST_F(GoodsDetailCell1Test, FourTagsGoThreeToTheFirstLineOnA320PointScreen) {
    auto row = filled(4);
    const double width = (320.0 - 60) / 3;
    const Point origins[] = {
        {15, kTagsTop}, {15 + width + 5, kTagsTop}, {15 + 2 * (width + 5), kTagsTop}, {15, kTagsTop + 22}};
    ASSERT_EQ(row->tagButtons().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& button = row->tagButtons()[i];
        EXPECT_NEAR(button->frame().x(), origins[i].x, 1e-9);
        // Each button's frame starts 2 points above its icon's y.
        EXPECT_NEAR(button->frame().y(), origins[i].y - 2, 1e-9);
        EXPECT_NEAR(button->frame().width(), width, 1e-9);
        EXPECT_DOUBLE_EQ(button->frame().height(), 21);
        EXPECT_EQ(button->titleForState(ControlState::Normal), "tag" + std::to_string(i));
        EXPECT_EQ(button->titleForState(ControlState::Selected), "tag" + std::to_string(i));
        EXPECT_EQ(button->titleColorForState(ControlState::Normal), Theme::accent());
        EXPECT_DOUBLE_EQ(button->titleLabel()->font().size, 13);
        EXPECT_EQ(button->contentHorizontalAlignment(), Control::HorizontalAlignment::Left);
        // The 24-point left inset leaves room for the 16-point icon, which sits 4 points in from
        // the button's left edge.
        EXPECT_EQ(button->contentEdgeInsets(), EdgeInsets(0, 24, 0, 0));
        const Rect icon = row->tagIcons()[i]->frame();
        EXPECT_NEAR(icon.x(), origins[i].x + 4, 1e-9);
        EXPECT_NEAR(icon.y(), origins[i].y, 1e-9);
        EXPECT_EQ(icon.size, Size(16, 16));
    }

    // Laid out on its own: nothing gives the start y back, tags give their last line's y + 21.
    auto lone = std::make_shared<GoodsDetailCell1>();
    // createBtn returns the start y when there are no tags. With four tags it returns the second
    // line's y + 21: 40 + 22 + 21 = 83.
    EXPECT_DOUBLE_EQ(lone->createBtn({}, 15, 40), 40);
    EXPECT_DOUBLE_EQ(lone->createBtn(goods(4, 0).goodsOtherArray(), 15, 40), 40 + 22 + 21);
}

TEST_F(GoodsDetailCell1Test, TagKindPicksTheIconAndOtherKindsKeepThePlaceholder) {
    struct Case {
        std::int32_t type;
        const char* image;
    } cases[] = {
        {0, "ic_tag_free_lottery.png"},
        {1, "ic_tag_free_reservation.png"},
        {2, "ic_tag_multi_packages.png"},
        {3, "ic_tag_can_reservation.png"},
        {4, "ic_tag_discount_tickets.png"},
        {5, "ic_tag_expired_refund.png"},
        {6, "ic_tag_any_refund.png"},
        {7, "ic_tag_week_refund.png"},
        {8, "ic_tag_free_freight.png"},
        {9, "ic_tag_full_minus.png"},
        {10, "nopic.png"},
        {-1, "nopic.png"},
        {std::numeric_limits<std::int32_t>::min(), "nopic.png"},
    };
    json tags = json::array();
    // Tags are added in case order, so icon i belongs to case i.
    for (const Case& c : cases) tags.push_back({{"k", c.type}, {"v", "x"}});
    auto row = std::make_shared<GoodsDetailCell1>();
    row->setCellContent(record<Goods>({{"deal_tags", tags}}));
    ASSERT_EQ(row->tagIcons().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        const auto expected = Image::named(cases[i].image);
        // Image::named must find the picture; a failed lookup would make the comparison below
        // meaningless.
        ASSERT_TRUE(expected) << "the picture ships with the client";
        ASSERT_TRUE(row->tagIcons()[i]->image());
        EXPECT_EQ(row->tagIcons()[i]->image()->name(), expected->name());
    }
}

TEST_F(GoodsDetailCell1Test, AFilledAgainRowShowsOnlyTheNewRecordsTags) {
    auto row = filled(7);
    // The earlier buttons are kept so the test can check they were taken out of the view.
    const auto earlier = row->tagButtons();
    height = row->setCellContent(goods(2, 0));
    EXPECT_EQ(row->tagButtons().size(), 2u);
    EXPECT_EQ(row->tagIcons().size(), 2u);
    for (const auto& button : earlier) EXPECT_FALSE(button->superview()) << "an earlier tag stayed";
    // Two tags fit on one line, so the sales label sits at kTagsTop + 29, and the height adds the
    // label's 18 and the 17 below it.
    EXPECT_NEAR(height, kTagsTop + 29 + 18 + 17, 1e-9);
}

TEST_F(GoodsDetailCell1Test, ShowsTitleBriefAndTheNumberSold) {
    auto row = filled(0);
    EXPECT_EQ(row->titleLabel()->text(), "双人套餐");
    // The title is 290 points wide, which is 320 minus 15 on each side.
    EXPECT_EQ(row->titleLabel()->frame(), Rect(15, 0, 290, 35));
    EXPECT_EQ(row->briefLabel()->text(), "好");
    EXPECT_EQ(row->briefLabel()->numberOfLines(), 0);
    EXPECT_EQ(row->saleLabel()->text(), "已售37");
    EXPECT_TRUE(row->saleImg()->image());
    EXPECT_EQ(row->panelView()->backgroundColor(), Color::white());

    // A long brief wraps at 290 points: 30 full-width characters of 14 points take two lines.
    std::string brief;
    // Thirty 14-point full-width characters need 420 points, more than 290, so the brief wraps
    // onto two lines. That gives a height of 35 + 33.6 + 7 + 10 + 18 + 17 = 120.6.
    for (int i = 0; i < 30; ++i) brief += "长";
    height = row->setCellContent(record<Goods>({{"brief", brief}}));
    EXPECT_NEAR(row->briefLabel()->frame().height(), 2 * 16.8, 1e-9);
    EXPECT_NEAR(height, 35 + 2 * 16.8 + 7 + 10 + 18 + 17, 1e-9);
}

TEST_F(GoodsDetailCell1Test, CountdownTextsAtTheDayBoundary) {
    struct Case {
        std::int64_t left;
        const char* text;
    } cases[] = {
        {86400, "1天0时0分0秒"},
        {86399, "23时59分59秒"},
        {90061, "1天1时1分1秒"},
        {1, "0时0分1秒"},
        {59, "0时0分59秒"},
        {3600, "1时0分0秒"},
        {2 * 86400 + 3599, "2天0时59分59秒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        auto row = filled(0, c.left);
        EXPECT_EQ(row->djsLabel()->text(), c.text) << "the first tick runs at once";
        // The fill runs the first tick at once, so the stored remaining time is already one below
        // the shown time.
        EXPECT_EQ(row->djs_end_time(), c.left - 1);
        EXPECT_EQ(row->djsImg()->superview(), row->panelView());
        EXPECT_EQ(row->djsLabel()->superview(), row->panelView());
    }
    // Zero and negative times show the expired text.
    EXPECT_EQ(GoodsDetailCell1::countdownText(0), "已过期");
    EXPECT_EQ(GoodsDetailCell1::countdownText(std::numeric_limits<std::int32_t>::min()), "已过期");
    // 2147483647 seconds is 24855 days (2147472000), with 11647 seconds left over: 3 hours, 14
    // minutes and 7 seconds.
    EXPECT_EQ(GoodsDetailCell1::countdownText(std::numeric_limits<std::int32_t>::max()), "24855天3时14分7秒");
}

TEST_F(GoodsDetailCell1Test, LastSecondExpiresAtTheNextTickAndTheTimerStops) {
    auto row = filled(0, 1);
    EXPECT_EQ(row->djsLabel()->text(), "0时0分1秒");
    // addDjsTimer gives the running countdown timer, or nothing once none runs.
    ASSERT_TRUE(row->addDjsTimer());
    // The tick one second later reaches zero, shows the expired text and removes the timer.
    advance(1);
    EXPECT_EQ(row->djsLabel()->text(), "已过期");
    EXPECT_FALSE(row->addDjsTimer());
    EXPECT_EQ(pendingTimers(), 0u);
    advance(5);
    EXPECT_EQ(row->djsLabel()->text(), "已过期");
}

TEST_F(GoodsDetailCell1Test, NoTimeLeftShowsNoCountdown) {
    // When the end time is at or before the server's now, no countdown views are added and no
    // timer is scheduled.
    const std::int64_t cases[] = {0, -1, -86400};
    for (std::int64_t left : cases) {
        SCOPED_TRACE(left);
        auto row = filled(0, left);
        EXPECT_FALSE(row->djsImg()->superview());
        EXPECT_FALSE(row->djsLabel()->superview());
        EXPECT_FALSE(row->addDjsTimer());
        EXPECT_EQ(pendingTimers(), 0u);
    }
    // Server times far apart give the furthest time rather than a wrapped one.
    auto row = std::make_shared<GoodsDetailCell1>();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // When end_time is before now_time the time left is negative, so no countdown is shown.
    row->setCellContent(record<Goods>({{"now_time", kMax}, {"end_time", kMin}}));
    EXPECT_FALSE(row->djsLabel()->superview());
    // From int32 min to int32 max is 2^32 − 1 seconds, which does not fit in int32; the label
    // shows the int32 maximum instead.
    row->setCellContent(record<Goods>({{"now_time", kMin}, {"end_time", kMax}}));
    EXPECT_EQ(row->djsLabel()->text(), "24855天3时14分7秒");
}

TEST_F(GoodsDetailCell1Test, RefillRestartsFromTheNewRecordAtOneTickPerSecond) {
    auto row = filled(0, 10);
    // The refill comes half a second into the first countdown and must replace it rather than run
    // beside it.
    advance(0.5);
    row->setCellContent(goods(0, 100));
    EXPECT_EQ(row->djsLabel()->text(), "0时1分40秒");
    EXPECT_EQ(pendingTimers(), 1u) << "one countdown timer per row";
    // The first countdown's next tick would have come half a second after the refill.
    advance(0.6);
    EXPECT_EQ(row->djsLabel()->text(), "0时1分40秒");
    // The new timer's first tick comes one full second after the refill, at 0.6 + 0.4.
    advance(0.4);
    EXPECT_EQ(row->djsLabel()->text(), "0时1分39秒");
    advance(5);
    EXPECT_EQ(row->djsLabel()->text(), "0时1分34秒");
    // The remaining time was 99 after the fill's own tick, then six ticks took it to 93, while the
    // label shows 94, that is 1:34.
    EXPECT_EQ(row->djs_end_time(), 93);
}

TEST_F(GoodsDetailCell1Test, RefillWithNoTimeLeftLetsTheRunningCountdownExpireAtItsNextTick) {
    auto row = filled(2, 10);
    // Two ticks take the countdown from 10 down to 8.
    advance(2);
    EXPECT_EQ(row->djsLabel()->text(), "0时0分8秒");
    // A refill with no time left neither clears the label nor stops the running timer.
    height = row->setCellContent(goods(0, 0));
    EXPECT_EQ(row->djsLabel()->text(), "0时0分8秒") << "the fill leaves the label as it was";
    EXPECT_EQ(row->djsLabel()->superview(), row->panelView());
    // It moved with the sales line, which now starts where the tags would.
    EXPECT_NEAR(row->djsLabel()->frame().y(), kTagsTop, 1e-9);
    EXPECT_NEAR(row->djsImg()->frame().y(), kTagsTop, 1e-9);
    // The old timer's next tick finds no time left, shows the expired text and stops.
    advance(1);
    EXPECT_EQ(row->djsLabel()->text(), "已过期");
    EXPECT_FALSE(row->addDjsTimer());
    EXPECT_EQ(pendingTimers(), 0u);
}

TEST_F(GoodsDetailCell1Test, CountdownSitsRightOfTheSalesLine) {
    auto row = filled(1, 100);
    const Rect sales = row->saleLabel()->frame();
    const Rect icon = row->djsImg()->frame();
    const Rect label = row->djsLabel()->frame();
    // The countdown icon and label follow the sales label to its right, and the label must stay
    // inside the 15-point right margin of the 320-point screen.
    EXPECT_GT(icon.x(), sales.maxX());
    EXPECT_EQ(icon.size, Size(15, 17));
    EXPECT_DOUBLE_EQ(icon.y(), row->saleImg()->frame().y());
    EXPECT_GT(label.x(), icon.maxX());
    EXPECT_DOUBLE_EQ(label.y(), sales.y());
    EXPECT_LE(label.maxX(), 320 - 15 + 1e-9);
}

TEST_F(GoodsDetailCell1Test, AReleasedRowLeavesNoTimerAndTheTimerDoesNotKeepItAlive) {
    auto row = filled(0, 100);
    std::weak_ptr<GoodsDetailCell1> weakRow = row;
    std::weak_ptr<Timer> weakTimer = row->addDjsTimer();
    ASSERT_FALSE(weakTimer.expired());
    // Once the row is released its timer must go with it: the timer holds no strong reference to
    // the row, and advancing the clock afterwards fires no tick on a dead row.
    row.reset();
    EXPECT_TRUE(weakRow.expired()) << "the timer kept the row alive";
    EXPECT_TRUE(weakTimer.expired());
    EXPECT_EQ(pendingTimers(), 0u);
    advance(3);
}

TEST_F(GoodsDetailCell1Test, StopCountdownLeavesTheLabelAndStopsTheTicks) {
    auto row = filled(0, 100);
    // Two ticks bring 100 down to 98, which the label shows as 1:38 and keeps once stopped.
    advance(2);
    row->stopCountdown();
    EXPECT_FALSE(row->addDjsTimer());
    EXPECT_EQ(pendingTimers(), 0u);
    advance(5);
    EXPECT_EQ(row->djsLabel()->text(), "0时1分38秒");
    row->stopCountdown();  // twice is harmless

    // A later fill with time left starts again.
    row->setCellContent(goods(0, 5));
    EXPECT_EQ(row->djsLabel()->text(), "0时0分5秒");
    EXPECT_TRUE(row->addDjsTimer());
}

}  // namespace
}  // namespace norvi

// The icon-and-title row: its fixed look, where setCellContent puts the icon, title and line, and the tap.

#include <gtest/gtest.h>

#include "account/AccountCenterCell.h"
#include "account/AccountCenterCellDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

// Records each row text handed to goItemDetail, in tap order, so the test can see which taps
// reached the delegate.
class RowTapLog : public AccountCenterCellDelegate {
public:
    std::vector<std::string> taps;
    void goItemDetail(const std::string& rowStr) override { taps.push_back(rowStr); }
};

// The shipped pictures (the highlighted background, the icons) come from a copy of the resources.
class AccountCenterCellTest : public ::testing::Test {
protected:
    TempEnvironment env_;
};

TEST_F(AccountCenterCellTest, BuildsTitleButtonIconAndLineInThatOrder) {
    AccountCenterCell cell(TableViewCell::Style::Default, "CellIdentifier2");
    // Above the cell's standard parts, back to front.
    const auto& views = cell.contentView()->subviews();
    ASSERT_GE(views.size(), 3u);
    // Only the last three subviews are checked, so parts the base cell adds before them do not
    // matter.
    const auto top = views.end() - 3;
    EXPECT_EQ(top[0], cell.titleBtn());
    EXPECT_EQ(top[1], cell.iconImg());
    EXPECT_EQ(top[2], cell.lineView());

    const auto& btn = *cell.titleBtn();
    // 320 is the width of the default test screen; LineFollowsTheScreenWidth shows the width
    // tracks the screen.
    EXPECT_EQ(btn.frame(), Rect(0, 0, 320, 50));
    EXPECT_EQ(btn.titleColorForState(ControlState::Normal), Color::gray(0.4));
    EXPECT_EQ(btn.titleColorForState(ControlState::Highlighted), Color::white());
    EXPECT_EQ(btn.backgroundImageForState(ControlState::Normal), nullptr);
    EXPECT_NE(btn.backgroundImageForState(ControlState::Highlighted), nullptr);
    EXPECT_EQ(btn.titleLabel()->font().size, 16);
    EXPECT_EQ(btn.contentHorizontalAlignment(), Control::HorizontalAlignment::Left);
    EXPECT_EQ(cell.iconImg()->frame(), Rect(0, 15, 20, 20));
    EXPECT_EQ(cell.lineView()->frame(), Rect(0, 49.5, 320, 0.5));
    EXPECT_EQ(cell.lineView()->backgroundColor(), Color(0.24, 0.24, 0.24, 0.2));
}

TEST_F(AccountCenterCellTest, ContentPlacesIconTitleAndLine) {
    // The icon is centred in the 50-point row, at y = (50 - height) / 2, so a 22-high icon sits at
    // 14. The title is inset by icon x + 30: 15 gives 45 and 25 gives 55. The line runs from line
    // x to the right edge at y 49.5, so x 40 leaves 280.
    struct Case {
        const char* name;
        double lineX, imgX, imgW, imgH;
        Rect icon;
        double titleInset;
        Rect line;
    } cases[] = {
        {"indented line inside a group", 15, 15, 20, 20, Rect(15, 15, 20, 20), 45, Rect(15, 49.5, 305, 0.5)},
        {"full line under a group's end", 0, 15, 20, 20, Rect(15, 15, 20, 20), 45, Rect(0, 49.5, 320, 0.5)},
        {"odd-sized icon is centred", 15, 15, 19, 22, Rect(15, 14, 19, 22), 45, Rect(15, 49.5, 305, 0.5)},
        {"icon further in", 40, 25, 30, 10, Rect(25, 20, 30, 10), 55, Rect(40, 49.5, 280, 0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountCenterCell cell(TableViewCell::Style::Default, "id");
        // The last argument is the row text a tap later hands to the delegate.
        cell.setCellContent("我的收藏", c.lineX, "mc_collect.png", c.imgX, c.imgW, c.imgH, "3");
        EXPECT_EQ(cell.titleBtn()->titleForState(ControlState::Normal), "我的收藏");
        EXPECT_EQ(cell.titleBtn()->contentEdgeInsets(), EdgeInsets(0, c.titleInset, 0, 0));
        EXPECT_EQ(cell.iconImg()->frame(), c.icon);
        EXPECT_EQ(cell.lineView()->frame(), c.line);
        EXPECT_EQ(cell.rowStr(), "3");
    }
}

TEST_F(AccountCenterCellTest, LineFollowsTheScreenWidth) {
    // The screen size must be put back at the end, or later tests in the process would see a
    // 375-wide screen.
    Screen::main().setForTesting(Size(375, 667));
    AccountCenterCell cell(TableViewCell::Style::Default, "id");
    cell.setCellContent("购物车", 15, "mc_shopcart.png", 15, 20, 20, "8");
    EXPECT_EQ(cell.titleBtn()->frame(), Rect(0, 0, 375, 50));
    // A line starting at x 15 on a 375-wide screen leaves 375 - 15 = 360.
    EXPECT_EQ(cell.lineView()->frame(), Rect(15, 49.5, 360, 0.5));
    Screen::main().resetForTesting();
}

TEST_F(AccountCenterCellTest, TapHandsTheRowTextToTheDelegateWhileItLives) {
    auto cell = std::make_shared<AccountCenterCell>(TableViewCell::Style::Default, "id");
    cell->setCellContent("购物车", 0, "mc_shopcart.png", 15, 20, 20, "8");
    // No delegate has been set yet.
    cell->titleBtn()->tap();  // no delegate: nothing happens

    auto log = std::make_shared<RowTapLog>();
    cell->setDelegate(log);
    cell->titleBtn()->tap();
    // Filling the same cell again changes the row text its tap reports, from "8" to "6".
    cell->setCellContent("我的点评", 0, "ic_comment.png", 15, 20, 20, "6");
    cell->titleBtn()->tap();
    EXPECT_EQ(log->taps, (std::vector<std::string>{"8", "6"}));

    log.reset();  // the delegate is held weakly: a gone screen is not called
    // Passes as long as the tap returns without reaching the destroyed log.
    cell->titleBtn()->tap();
}

}  // namespace
}  // namespace norvi

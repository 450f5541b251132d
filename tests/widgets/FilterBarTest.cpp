/*
 * Checks the filter bar: a row of buttons, each opening one drop-down menu, built from a list of
 * menu kinds and a delegate that receives the choices. Menu kinds are compared by number, from
 * Cates as 1 to OneLevel as 4, both in openMenus and in the choice log. A button's look is read
 * from its arrow picture and title colour, and the picture name follows the button's position, not
 * the menu it opens. Tests press buttons, call the back action closeFirstOpenMenu and pick rows.
 * They then check which menus are open and that each menu's isShow stays the inverse of isOpen.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimation.h"
#include "support/TempEnvironment.h"
#include "widgets/FilterBar.h"

namespace norvi {
namespace {

using Menu = FilterBar::Menu;

// A list screen's part in the bar: it records the choices it is told of.
class ChoiceLog : public FilterBarDelegate {
public:
    // Each entry holds the menu number, the first-level row and, for two-level picks, the
    // second-level row, for example "1:1/2".
    std::vector<std::string> log;
    bool chooseAtTableView1(int r) override { return note("1:" + std::to_string(r)); }
    bool chooseAtTableView1AtTableView2(int r, int s) override {
        return note("1:" + std::to_string(r) + "/" + std::to_string(s));
    }
    bool chooseAtTableView1_2(int r) override { return note("2:" + std::to_string(r)); }
    bool chooseAtTableView1_2AtTableView2_2(int r, int s) override {
        return note("2:" + std::to_string(r) + "/" + std::to_string(s));
    }
    bool chooseAtTableView1_3(int r) override { return note("3:" + std::to_string(r)); }
    bool chooseAtTableView1_4(int r) override { return note("4:" + std::to_string(r)); }

private:
    bool note(const std::string& s) {
        log.push_back(s);
        return true;
    }
};

class FilterBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        ViewAnimation::resetForTesting();
        GlobalVariables::sharedInstance().setRowBigTag(0);
    }
    std::shared_ptr<FilterBar> make(std::vector<Menu> menus) {
        auto bar = std::make_shared<FilterBar>(std::move(menus), screen);
        // build places the bar in host, and opened menus put their panels there too.
        bar->build(host, 398);
        return bar;
    }
    // The open menus, as "1", "24", "" …
    static std::string openMenus(const FilterBar& bar) {
        std::string out;
        for (Menu m : {Menu::Cates, Menu::Areas, Menu::Sort, Menu::OneLevel})
            if (bar.isOpen(m)) out += std::to_string(static_cast<int>(m));
        return out;
    }
    // Each button's arrow and title colour, as "u" (open look) or "d" (closed look), "?" when they disagree.
    static std::string looks(const FilterBar& bar) {
        std::string out;
        for (int i = 0; i < bar.buttonCount(); ++i) {
            const std::string picture = bar.showHideImg(i)->image()->name();
            const Color colour = bar.showHideBtn(i)->currentTitleColor();
            const std::string n = std::to_string(i + 1);
            // The open look is the up arrow for this button's position in the accent colour. The
            // closed look is the down arrow in grey 0.4.
            if (picture == "choosebar_up_" + n + ".png" && colour == Theme::accent()) {
                out += "u";
            } else if (picture == "choosebar_down_" + n + ".png" && colour == Color::gray(0.4)) {
                out += "d";
            } else {
                out += "?";
            }
        }
        return out;
    }
    static std::vector<std::string> titles(TableView& table) {
        std::vector<std::string> out;
        for (int r = 0; r < table.numberOfRowsInSection(0); ++r)
            out.push_back(table.cellForRowAtIndexPath(IndexPath(0, r))->textLabel()->text());
        return out;
    }

    TempEnvironment env;
    std::shared_ptr<ChoiceLog> screen = std::make_shared<ChoiceLog>();
    std::shared_ptr<View> host = std::make_shared<View>(Rect(0, 0, 320, 568));
};

TEST_F(FilterBarTest, ButtonsCloseTheOtherMenusAndToggleTheirOwn) {
    struct Case {
        const char* name;
        std::vector<Menu> menus;
        std::vector<int> taps;  // button index, or -1 for back
        std::string open;
        std::string looks;
        bool backClosed = false;  // the last back closed a menu
    } cases[] = {
        {"nothing open", {Menu::Cates, Menu::Areas, Menu::Sort}, {}, "", "ddd"},
        {"first", {Menu::Cates, Menu::Areas, Menu::Sort}, {0}, "1", "udd"},
        {"first twice", {Menu::Cates, Menu::Areas, Menu::Sort}, {0, 0}, "", "ddd"},
        {"first then second", {Menu::Cates, Menu::Areas, Menu::Sort}, {0, 1}, "2", "dud"},
        {"second then third", {Menu::Cates, Menu::Areas, Menu::Sort}, {1, 2}, "3", "ddu"},
        {"third then first", {Menu::Cates, Menu::Areas, Menu::Sort}, {2, 0}, "1", "udd"},
        // The events list: the first button opens the one-level menu and wears the first button's arrows.
        {"events first", {Menu::OneLevel, Menu::Areas, Menu::Sort}, {0}, "4", "udd"},
        {"events first then third", {Menu::OneLevel, Menu::Areas, Menu::Sort}, {0, 2}, "3", "ddu"},
        // The goods list: the second button opens the one-level menu.
        {"goods second", {Menu::Cates, Menu::OneLevel, Menu::Sort}, {1}, "4", "dud"},
        {"goods second then first", {Menu::Cates, Menu::OneLevel, Menu::Sort}, {1, 0}, "1", "udd"},
        {"back closes the open menu", {Menu::Cates, Menu::Areas, Menu::Sort}, {1, -1}, "", "ddd", true},
        {"back with nothing open", {Menu::Cates, Menu::Areas, Menu::Sort}, {1, 1, -1}, "", "ddd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case keeps panels from earlier cases out of it.
        host = std::make_shared<View>(Rect(0, 0, 320, 568));
        auto bar = make(c.menus);
        bool closed = false;
        for (int tap : c.taps) {
            if (tap < 0) {
                // A back with nothing open returns false, as the last case expects after its
                // second tap closed the menu.
                closed = bar->closeFirstOpenMenu();
            } else {
                bar->showHideBtn(tap)->sendActions(ControlEvent::TouchUpInside);
            }
        }
        EXPECT_EQ(openMenus(*bar), c.open);
        EXPECT_EQ(looks(*bar), c.looks);
        EXPECT_EQ(closed, c.backClosed);
        // isShow reads true for a closed menu, the inverse of isOpen.
        for (Menu m : c.menus) EXPECT_EQ(bar->menu(m)->isShow(), !bar->isOpen(m)) << static_cast<int>(m);
    }
}

TEST_F(FilterBarTest, BackClosesTheFirstOpenMenuInMenuOrder) {
    auto bar = make({Menu::OneLevel, Menu::Areas, Menu::Sort});
    // Two menus open at once (opened from code, not by the buttons).
    bar->menu(Menu::OneLevel)->sectionBtnTouch();
    bar->menu(Menu::Sort)->sectionBtnTouch();
    ASSERT_EQ(openMenus(*bar), "34");
    // Back closes Sort before OneLevel, even though OneLevel sits under the first button, because
    // menus are taken in kind order. The first button keeps its open look.
    EXPECT_TRUE(bar->closeFirstOpenMenu());
    EXPECT_EQ(openMenus(*bar), "4");
    EXPECT_EQ(looks(*bar), "udd");
    // The second back closes OneLevel, and the third finds nothing and returns false.
    EXPECT_TRUE(bar->closeFirstOpenMenu());
    EXPECT_FALSE(bar->closeFirstOpenMenu());
}

TEST_F(FilterBarTest, MenusListTheEntriesAndPassChoicesOn) {
    auto bar = make({Menu::Cates, Menu::Areas, Menu::Sort});
    // Second-level lists go by first-level row. Row 0 has an empty list, and row 2 has none
    // because the list of lists is shorter than the rows.
    bar->setEntries(Menu::Cates, {"全部", "美食", "酒店"}, {{}, {"全部美食", "火锅", "小吃"}});
    bar->setEntries(Menu::Areas, {"全城", "思明区"}, {{}, {"中山路"}});
    bar->setEntries(Menu::Sort, {"默认", "最新"});
    struct Case {
        Menu menu;
        int row;
        int subRow;  // -1: none
        std::vector<std::string> subTitles;
        std::string choice;
    } cases[] = {
        {Menu::Cates, 0, -1, {}, "1:0"},
        {Menu::Cates, 2, -1, {}, "1:2"},  // a row past the sub-lists has none
        {Menu::Cates, 1, 2, {"全部美食", "火锅", "小吃"}, "1:1/2"},
        {Menu::Cates, 1, 0, {"全部美食", "火锅", "小吃"}, "1:1/0"},
        {Menu::Areas, 1, -1, {"中山路"}, "2:1"},  // one sub-entry: chosen at once
        {Menu::Sort, 1, -1, {}, "3:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        screen->log.clear();
        // The button index is the menu number minus one. That holds here because Cates, Areas and
        // Sort sit at buttons 0, 1 and 2.
        const int button = static_cast<int>(c.menu) - 1;
        bar->showHide(button);
        ASSERT_TRUE(bar->isOpen(c.menu));
        auto menu = bar->menu(c.menu);
        menu->mTableView()->tapRow(IndexPath(0, c.row));
        if (menu->mTableView2()) {
            EXPECT_EQ(titles(*menu->mTableView2()), c.subTitles);
        }
        if (c.subRow >= 0) {
            // A row with several sub-entries reports nothing until a second-level row is picked.
            EXPECT_TRUE(screen->log.empty());
            menu->mTableView2()->tapRow(IndexPath(0, c.subRow));
        }
        // Each choice reaches the delegate once, closes the menu and leaves every button in its
        // closed look.
        EXPECT_EQ(screen->log, std::vector<std::string>{c.choice});
        EXPECT_FALSE(bar->isOpen(c.menu));
        EXPECT_EQ(looks(*bar), "ddd");
    }
    EXPECT_EQ(titles(*bar->menu(Menu::Sort)->mTableView()), (std::vector<std::string>{"默认", "最新"}));
    bar->clearEntries();
    // After clearEntries there are no first-level rows, and a second level reads as an empty list
    // rather than as no list.
    EXPECT_EQ(bar->numberOfRowsInTableView1(), 0);
    EXPECT_EQ(bar->smallCateArray(1), DropDownSmallCateWrapper(std::vector<DropDownSmallCates>{}));
}

TEST_F(FilterBarTest, RowOfButtonsOverTheMenus) {
    auto bar = make({Menu::Cates, Menu::Areas, Menu::Sort});
    bar->setButtonTitle(1, "全城");
    EXPECT_EQ(bar->view()->frame(), Rect(0, 0, 320, 45));
    // Three buttons share the 320 width, so button 1 starts at 320 / 3.
    EXPECT_EQ(bar->showHideBtn(1)->frame().x(), 320.0 / 3);
    EXPECT_EQ(bar->showHideBtn(1)->currentTitle(), "全城");
    // Only three buttons exist, so index 3 returns null.
    EXPECT_EQ(bar->showHideBtn(3), nullptr);
    EXPECT_EQ(bar->menu(Menu::OneLevel), nullptr);  // no button opens it
    // A menu starts as a zero-height strip just under the 45-high button row.
    EXPECT_EQ(bar->menu(Menu::Sort)->frame(), Rect(0, 45, 320, 0));
    bar->showHide(2);
    // Opening puts the menu's panel in the host view passed to build.
    EXPECT_EQ(bar->menu(Menu::Sort)->mBaseView()->superview(), host);
}

}  // namespace
}  // namespace norvi

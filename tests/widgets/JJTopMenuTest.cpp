/*
 * Checks JJTopMenuViewController, which lays its menu items out as a row of buttons and selects
 * the first without telling the delegate. A tap is reported only when it changes the selection.
 * Replacing the items rebuilds the row and selects its first button. Each JJMenuButton draws two
 * strokes, plus a selection bar when selected.
 */
#include <gtest/gtest.h>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/JJMenuButton.h"
#include "widgets/JJMenuItem.h"
#include "widgets/JJTopMenuViewController.h"

namespace norvi {
namespace {

const Color kMenuOrange(0.988, 0.435, 0.0275);

// Records each index the menu reports, in order.
class MenuRecorder : public JJTopMenuDelegate {
public:
    std::vector<std::uint64_t> picks;
    void topMenu(JJTopMenuViewController&, std::uint64_t index) override { picks.push_back(index); }
};

// Two items without images, built through both factories; the second gets an empty third argument.
std::vector<std::shared_ptr<JJMenuItem>> twoItems() {
    return {JJMenuItem::itemWithTitle("团购精品", nullptr), JJMenuItem::initWithTitle("商城热销", nullptr, "")};
}

TEST(JJTopMenuTest, RowOfHalfScreenButtonsWithFirstSelectedSilently) {
    Screen::main().resetForTesting();
    auto recorder = std::make_shared<MenuRecorder>();
    auto menu =
        JJTopMenuViewController::initWithMenuItems(twoItems(), kMenuOrange, kMenuOrange, Color(0.24, 0.24, 0.24));
    menu->setDelegate(recorder);
    ASSERT_EQ(menu->menuItems().size(), 2u);
    // Buttons are 160 wide at x 1 and x 162, leaving one point of gap before each.
    EXPECT_EQ(menu->menuItems()[0]->frame(), Rect(1, 0, 160, 40));
    EXPECT_EQ(menu->menuItems()[1]->frame(), Rect(162, 0, 160, 40));
    EXPECT_EQ(menu->selectedMenuItem(), menu->menuItems()[0]);
    EXPECT_TRUE(menu->menuItems()[0]->isSelected());
    EXPECT_EQ(menu->menuItems()[0]->titleColorForState(ControlState::Selected), kMenuOrange);
    EXPECT_EQ(menu->menuItems()[1]->titleColorForState(ControlState::Normal), Color(0.24, 0.24, 0.24));
    EXPECT_TRUE(recorder->picks.empty());

    // Tapping the already selected button again reports nothing, so three taps give two picks.
    menu->menuItems()[1]->tap();
    menu->menuItems()[1]->tap();
    menu->menuItems()[0]->tap();
    EXPECT_EQ(recorder->picks, (std::vector<std::uint64_t>{1, 0}));
    EXPECT_FALSE(menu->menuItems()[1]->isSelected());

    // A new row selects its first button, reported since it was not the selected one.
    menu->setMenuItems(twoItems());
    EXPECT_EQ(recorder->picks, (std::vector<std::uint64_t>{1, 0, 0}));
    // Only the two new buttons remain in the view; the old ones are gone.
    EXPECT_EQ(menu->view()->subviews().size(), 2u);
    // An empty row selects nothing and reports nothing.
    menu->setMenuItems({});
    EXPECT_TRUE(menu->menuItems().empty());
    EXPECT_EQ(recorder->picks.size(), 3u);
}

TEST(JJTopMenuTest, DefaultColoursAndSelectionBarDrawing) {
    auto menu = JJTopMenuViewController::initWithMenuItems(twoItems());
    // Without colours the menu falls back to blue, light gray and black, and it passes the
    // selection colour on to its buttons.
    EXPECT_EQ(menu->selectedItemColor(), Color::blue());
    EXPECT_EQ(menu->selectedItemTextColor(), Color::lightGray());
    EXPECT_EQ(menu->itemTextColor(), Color::black());
    auto button = std::static_pointer_cast<JJMenuButton>(menu->menuItems()[0]);
    EXPECT_EQ(button->selectedItemColor(), Color::blue());

    GraphicsContext ctx(Size(160, 40));
    button->draw(ctx, Rect(0, 0, 160, 40));
    std::vector<GraphicsContext::Operation> strokes;
    // Keeps only the strokes. The selected first button draws a translucent gray line, a line at y
    // 40, and a 5-wide bar in the selection colour at y 39 whose paint reaches y 38.5.
    for (auto& op : ctx.operations())
        if (op.kind == GraphicsContext::OpKind::StrokePath) strokes.push_back(op);
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].color, Color::gray(197.0 / 255.0, 0.75));
    EXPECT_DOUBLE_EQ(strokes[1].rect.y(), 40);
    EXPECT_DOUBLE_EQ(strokes[2].lineWidth, 5);
    EXPECT_DOUBLE_EQ(strokes[2].rect.y(), 39);
    EXPECT_EQ(strokes[2].color, Color::blue());
    EXPECT_EQ(ctx.pixelAt(80, 38.5), Color::blue());

    GraphicsContext plain(Size(160, 40));
    // The unselected second button draws the two lines without the bar.
    menu->menuItems()[1]->draw(plain, Rect(0, 0, 160, 40));
    int strokeCount = 0;
    for (auto& op : plain.operations()) strokeCount += op.kind == GraphicsContext::OpKind::StrokePath;
    EXPECT_EQ(strokeCount, 2);
}

TEST(JJTopMenuTest, ItemWithImageAndFont) {
    // With an image, the button gets fixed image and title insets and a selected-state image, and
    // its title uses the item font. No text colour is set.
    auto item = JJMenuItem::initWithTitle("A", Image::withSize(Size(10, 10)), "9");
    EXPECT_EQ(item->button()->imageEdgeInsets(), EdgeInsets(0, 20, 0, 30));
    EXPECT_EQ(item->button()->titleEdgeInsets(), EdgeInsets(0, 25, 0, 25));
    EXPECT_NE(item->button()->imageForState(ControlState::Selected), nullptr);
    EXPECT_EQ(item->itemFont(), Font("HelveticaNeue-Medium", 14));
    EXPECT_EQ(item->button()->titleLabel()->font(), Font("HelveticaNeue-Medium", 14));
    EXPECT_FALSE(item->itemTextColor());
}

}  // namespace
}  // namespace norvi

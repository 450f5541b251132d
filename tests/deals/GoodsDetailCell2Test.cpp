// The goods detail's attribute row: where the option buttons go and the height it answers, the option shown
// as chosen, and what a tap reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Theme.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsDetailCell2.h"
#include "deals/GoodsDetailCell2Delegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using GoodsDetailCell2Test = AppFixture;

// An attribute named `name` whose options are named as given, with ids from 11.
GoodsAttr attrRecord(const std::string& name, const std::vector<std::string>& options) {
    json list = json::array();
    for (std::size_t i = 0; i < options.size(); ++i)
        list.push_back({{"id", 11 + static_cast<int>(i)}, {"name", options[i]}});
    return record<GoodsAttr>({{"id", 7}, {"name", name}, {"attr_list", list}});
}

class ReportedChoices : public GoodsDetailCell2Delegate {
public:
    void changeAtrr(const std::string& optionId, const std::string& row) override { seen.emplace_back(optionId, row); }
    std::vector<std::pair<std::string, std::string>> seen;
};

// On the 320-point screen: "颜色:" is 38.25 wide, "商品规格尺寸:" 98.25; a five-character option is 65 wide
// and its button 77. Buttons follow the title by 6 and each other by 8; a line is 25 high with 5 between.
TEST_F(GoodsDetailCell2Test, ButtonsFlowOntoNewLinesAndTheRowTakesTheirHeight) {
    struct Case {
        const char* name;
        std::string title;
        std::vector<std::string> options;
        std::vector<Rect> frames;
        double height;
    } cases[] = {
        {"one line", "颜色", {"红色", "蓝色"}, {Rect(59.25, 15, 38, 25), Rect(105.25, 15, 38, 25)}, 53},
        {"later lines start under the first button",
         "颜色",
         {"一二三四五", "一二三四五", "一二三四五"},
         {Rect(59.25, 15, 77, 25), Rect(144.25, 15, 77, 25), Rect(59.25, 45, 77, 25)},
         83},
        {"after a title wider than 80 they start at the edge",
         "商品规格尺寸",
         {"一二三四五", "一二三四五", "一二三四五"},
         {Rect(119.25, 15, 77, 25), Rect(204.25, 15, 77, 25), Rect(15, 45, 77, 25)},
         83},
        {"no options", "颜色", {}, {}, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<GoodsDetailCell2>(TableViewCell::Style::Default, "attr");
        const auto attr = attrRecord(c.title, c.options);
        EXPECT_DOUBLE_EQ(row->setCellContent(attr, 0, 0), c.height);
        // Measured without a row, as the detail's table measures it: the same height.
        EXPECT_EQ(GoodsDetailCell2::rowHeight(attr), c.height);
        EXPECT_EQ(row->attr_title()->text(), c.title + ":");
        ASSERT_EQ(row->attrBtnArray().size(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(row->attrBtnArray()[i]->frame(), c.frames[i]) << i;
        EXPECT_DOUBLE_EQ(row->bottomView()->frame().height(), c.height);
    }
}

TEST_F(GoodsDetailCell2Test, ShowsTheGivenOptionAsChosenAndATapChoosesAnotherAlone) {
    auto row = std::make_shared<GoodsDetailCell2>(TableViewCell::Style::Default, "attr");
    auto delegate = std::make_shared<ReportedChoices>();
    row->setDelegate(delegate);
    row->setCellContent(attrRecord("颜色", {"红色", "蓝色", "绿色"}), 4, 12);
    auto selected = [&] {
        std::vector<bool> flags;
        for (const auto& b : row->attrBtnArray()) flags.push_back(b->isSelected());
        return flags;
    };
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row->attrBtnArray()[1]->borderColor(), Theme::accent());

    row->attrBtnArray()[2]->sendActions(ControlEvent::TouchUpInside);
    row->attrBtnArray()[2]->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row->attrBtnArray()[1]->borderColor(), Color::gray(0.4, 0.5));
    EXPECT_EQ(delegate->seen, (std::vector<std::pair<std::string, std::string>>{{"13", "4"}, {"13", "4"}}));

    // A refill shows only the new fill's buttons.
    row->setCellContent(attrRecord("尺寸", {"小"}), 0, 0);
    EXPECT_EQ(row->attrBtnArray().size(), 1u);
    EXPECT_EQ(findAll<Button>(row->contentView()).size(), 1u);
}

}  // namespace
}  // namespace norvi

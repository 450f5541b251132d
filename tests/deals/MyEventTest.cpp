// The member's events against the test server: the tab container with its state codes, the kept lists,
// the paged event list with the place it sends, the item-less reply, the rows and what a tap opens.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "deals/EventDetailController.h"
#include "deals/EventListController.h"
#include "deals/ListTabsFixture.h"
#include "deals/MyEventCell.h"
#include "deals/MyEventController.h"
#include "home/HomeEvent.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/PictureServer.h"
#include "widgets/PillbarControl.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Two events per page, named after the state code and page that listed them; two pages per state.
json eventPages(const json& request, const RecordedRequest&) {
    const std::string tag = request.value("tag", "?");
    const std::string page = request.value("page", "?");
    json items = json::array();
    for (const char* n : {"a", "b"}) items.push_back({{"id", tag + page + n}, {"name", tag + "-" + page + n}});
    return json{{"item", items}, {"page", {{"page", intValue(json(page))}, {"page_total", 2}}}};
}

class MyEventTest : public ListTabsFixture<MyEventController> {
protected:
    void SetUp() override {
        ListTabsFixture::SetUp();
        server.on("uc_event", "*", eventPages);
    }
    std::vector<std::string> shownRows() const override {
        std::vector<std::string> out;
        for (const HomeEvent& e : screen->shownList()->eventArray()) out.push_back(e.eventName());
        return out;
    }
    const std::map<std::string, std::shared_ptr<ViewController>>& cache() const override { return screen->actCache(); }
};

// The codes run in tab order; the first tab's list is shorter than the others. A memory warning keeps the
// lists.
TEST_F(MyEventTest, FirstAppearanceChoosesAllAndEachTabSendsItsStateAndTheLastPlace) {
    app().setLatitude(26.5f);
    app().setLongitude(119.25f);
    walkTabs(
        "uc_event",
        {{"全部", "0", 568 - 120}, {"未使用", "1", 568 - 58}, {"即将过期", "2", 568 - 58}, {"已失效", "3", 568 - 58}});
    EXPECT_EQ(lastDict().value("m_latitude", ""), "26.500000");
    EXPECT_EQ(lastDict().value("m_longitude", ""), "119.250000");

    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(screen->actCache().size(), 4u);
    choose(2);
    EXPECT_EQ(screen->shownList(), screen->actCache().at("2"));
    settle();
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(MyEventTest, EachPageCarriesThePlaceKnownWhenItIsAsked) {
    app().setLatitude(26.5f);
    app().setLongitude(119.25f);
    open();
    auto list = screen->shownList();
    const auto& footer = list->pages().footer();
    EXPECT_EQ(footer->attributedTitle(), "上拉可以加载更多数据");

    app().setLatitude(30.25f);
    list->myTableView()->pullUp();
    answered(2);
    EXPECT_EQ(lastDict().value("page", ""), "2");
    EXPECT_EQ(lastDict().value("m_latitude", ""), "30.250000");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"0-1a", "0-1b", "0-2a", "0-2b"}));
    EXPECT_EQ(list->currentpage(), 2);
    EXPECT_EQ(list->maxpage(), 2);

    // The last page is in: the footer says so and a pull-up asks nothing; a pull-down starts over.
    EXPECT_EQ(footer->attributedTitle(), "已经是最后一页了");
    list->myTableView()->pullUp();
    EXPECT_FALSE(footer->isRefreshing());
    list->myTableView()->pull();
    EXPECT_EQ(footer->attributedTitle(), "上拉可以加载更多数据");
    answered(3);
    EXPECT_EQ(lastDict().value("page", ""), "1");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"0-1a", "0-1b"}));
}

// A reply without a list empties the tab but leaves it usable: the table, its pull-down and the empty
// picture stay on screen, and a later pull-down fills it again.
TEST_F(MyEventTest, AnItemlessReplyEmptiesTheTabAndAPullDownFillsItAgain) {
    open();
    auto list = screen->shownList();
    const auto table = list->myTableView();
    for (const json& itemless : {json{{"page", {{"page", 1}, {"page_total", 3}}}}, json{{"item", nullptr}}}) {
        SCOPED_TRACE(itemless.dump());
        server.on("uc_event", "*", [itemless](const json&, const RecordedRequest&) { return itemless; });
        const std::size_t before = server.requestCount();
        table->pull();
        answered(before + 1);
        EXPECT_TRUE(shownRows().empty());
        EXPECT_EQ(table->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(table->isHidden());
        EXPECT_EQ(table->superview(), screen->view());
        EXPECT_FALSE(list->emptyImg()->isHidden());
        EXPECT_EQ(table->refreshControl(), list->pages().header());
        EXPECT_FALSE(list->pages().header()->isRefreshing());
        // Nothing to page on from an empty tab.
        table->pullUp();
        settle();
        EXPECT_EQ(server.requestCount(), before + 1);

        server.on("uc_event", "*", eventPages);
        table->pull();
        answered(before + 2);
        EXPECT_EQ(shownRows(), (std::vector<std::string>{"0-1a", "0-1b"}));
        EXPECT_TRUE(list->emptyImg()->isHidden());
    }

    // A page that names no page number counts as page 0: its rows follow, and paging ends there.
    server.on("uc_event", "*", [](const json&, const RecordedRequest&) {
        return json{{"item", json::array({{{"id", "9"}, {"name", "无页码"}}})}};
    });
    const std::size_t sent = server.requestCount();
    table->pullUp();
    answered(sent + 1);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"0-1a", "0-1b", "无页码"}));
    EXPECT_EQ(list->currentpage(), 0);
    EXPECT_EQ(list->pages().footer()->attributedTitle(), "已经是最后一页了");
}

TEST_F(MyEventTest, RowsShowTheSignUpAndOpenTheirEvent) {
    PictureServer pictures;
    pictures.serve("/e.png", solidPng(3, 2, 0, 150, 0));
    server.on("uc_event", "*", [url = pictures.url("/e.png")](const json&, const RecordedRequest&) {
        return json{
            {"item", json::array({{{"id", "41"}, {"icon", url}, {"name", "周末亲子烘焙课"}, {"event_sn", "E0041"}},
                                  {{"id", ""}, {"name", "无编号"}, {"event_sn", 7}}})},
            {"page", {{"page", 1}, {"page_total", 1}}}};
    });
    open();
    auto table = screen->shownList()->myTableView();
    EXPECT_EQ(table->separatorStyle(), TableView::SeparatorStyle::None);
    auto row = std::dynamic_pointer_cast<MyEventCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->reuseIdentifier(), "EventItemIdentifier");
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 90);
    EXPECT_EQ(row->nameLbl()->text(), "周末亲子烘焙课");
    EXPECT_EQ(row->nameLbl()->numberOfLines(), 2);
    EXPECT_EQ(row->snLbl()->text(), "序列号：E0041");
    EXPECT_EQ(row->eventImg()->frame(), Rect(9, 9, 115, 72));
    ASSERT_TRUE(runUntil([&] { return row->eventImg()->image() && row->eventImg()->image()->size().width == 3; }));
    auto second = std::dynamic_pointer_cast<MyEventCell>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->snLbl()->text(), "序列号：7");

    table->tapRow({0, 1});
    EXPECT_EQ(nav->topViewController(), screen) << "a row without an id opens nothing";
    table->tapRow({0, 0});
    auto detail = std::dynamic_pointer_cast<EventDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->event_id(), 41);
    EXPECT_FALSE(screen->segment()->superview());
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(screen->segment()->superview(), nav->navigationBar());
    pictures.stop();
}

}  // namespace
}  // namespace norvi

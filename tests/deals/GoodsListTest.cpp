// The catalogue list against the test server: what it asks for per type and filter, its menus and titles,
// paging, its header and the screens its rows and buttons open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/HomeTuanCell.h"
#include "deals/YouhuiDetailController.h"
#include "home/SearchController.h"
#include "merchants/NearbyMapController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using Menu = FilterBar::Menu;

// Indexed by list type: type 0 asks ctl "tuan", 1 "goods", 2 "events", 3 "youhuis" and 4 "scores".
// serve() registers one route per entry, and RequestPerTypeAndFilters expects the same entry as
// the sent ctl.
const char* const kCtl[] = {"tuan", "goods", "events", "youhuis", "scores"};

// Filter lists every reply carries (the events read bcate_list as one-level entries).
json filters() {
    // Choices in the tests index these rows. "1:1/1" is category row 1, sub-row 1, which sends tid
    // 9 (or cate_id 9 for goods). "2:1/1" is area row 1, sub-row 1, which sends qid 112. Brand row
    // 1 sends bid 91, and sort row 1 sends order_type "distance". Category row 2 has a null
    // sub-list, so "1:2" takes no sub-row.
    return {
        {"bcate_list",
         {{{"id", 0}, {"name", "全部分类"}, {"bcate_type", json::array()}},
          {{"id", 1},
           {"name", "美食"},
           {"bcate_type",
            {{{"cate_id", 1}, {"id", 8}, {"name", "全部美食"}}, {{"cate_id", 1}, {"id", 9}, {"name", "火锅"}}}}},
          {{"id", 2}, {"name", "酒店"}, {"bcate_type", nullptr}}}},
        {"quan_list",
         {{{"id", 0}, {"name", "全城"}, {"quan_sub", json::array()}},
          {{"id", 101},
           {"name", "东城区"},
           {"quan_sub",
            {{{"id", 111}, {"name", "王府井"}, {"pid", 101}}, {{"id", 112}, {"name", "东直门"}, {"pid", 101}}}}}}},
        {"brand_list", {{{"id", 0}, {"name", "全部品牌"}}, {{"id", 91}, {"name", "声悦"}}}},
        {"navs", {{{"name", "默认排序"}, {"code", "default"}}, {{"name", "离我最近"}, {"code", "distance"}}}},
    };
}

// Page `page` of `total`, with `count` items whose ids start at page * 100.
json listReply(int page, int total, int count) {
    // Example: listReply(1, 2, 3) carries ids 100, 101 and 102 and says page 1 of 2. listReply(2,
    // 2, 3) carries 200 to 202, so rows from different pages never share an id.
    json reply = filters();
    reply["page"] = {{"page", page}, {"page_total", total}};
    json items = json::array();
    for (int i = 0; i < count; ++i) {
        const int id = page * 100 + i;
        items.push_back({{"id", id}, {"sub_name", "项目" + std::to_string(id)}, {"name", "项目" + std::to_string(id)}});
    }
    reply["item"] = items;
    return reply;
}

class GoodsListTest : public ScreenFixture {
protected:
    // Every list answers its pages from `pages` (page n: reply n-1; pages past the end: no items).
    void serve(std::function<json(int page)> pages) {
        for (const char* ctl : kCtl) {
            // A request without "page" is treated as page 1. `pages` is captured by value because
            // the route outlives this call.
            server.on(ctl, "*", [pages](const json& request, const RecordedRequest&) {
                return pages(std::stoi(request.value("page", std::string("1"))));
            });
        }
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        // By default every list has two pages of three items. This gives the paging test one page
        // to pull up to before the end.
        serve([](int page) { return listReply(page, 2, 3); });
    }
    void TearDown() override {
        // Alerts are held by AlertView itself rather than by the screen, so one test's alert would
        // otherwise still be up in the next test.
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }

    std::shared_ptr<GoodsListController> open(int type, const std::function<void(GoodsListController&)>& set = {}) {
        auto list = std::make_shared<GoodsListController>();
        list->setType(type);
        // The caller's setters run after setType and before show. Whatever they set is therefore
        // in place for the first request, which showing the screen sends.
        if (set) set(*list);
        // Counting from the current total lets open() be called several times in one test without
        // clearing requests in between.
        const std::size_t before = server.requestCount();
        show(list);
        answered(before + 1);
        return list;
    }
    // A choice as a person makes it: the button over the menu, a row, and a sub-row for "m:r/s".
    void choose(GoodsListController& list, const std::string& choice) {
        // Parses "m:r/s". m is a single-digit menu number, r is a row and s is an optional
        // sub-row. For "1:1/1" the slash sits at index 3, so the row is substr(2, 1) = 1. For
        // "3:1" the slash is npos, so substr takes the rest of the string, "1".
        const int m = choice[0] - '0';
        const auto slash = choice.find('/');
        const int row = std::stoi(choice.substr(2, slash - 2));
        auto& bar = *list.filterBar();
        int button = -1;
        // Finds the filter button whose menu, for this list's type, is m. When two buttons share a
        // menu, the last one wins.
        for (int i = 0; i < bar.buttonCount(); ++i) {
            if (bar.menu(static_cast<Menu>(m)) && bar.showHideBtn(i) && buttonMenu(list, i) == m) button = i;
        }
        // A failed ASSERT here returns only from choose(). The calling test keeps running.
        ASSERT_GE(button, 0) << choice;
        const std::size_t before = server.requestCount();
        // The menu must be opened by its button before its rows are tapped, as a person would do
        // it. Each choice is expected to cause exactly one new request.
        bar.showHideBtn(button)->sendActions(ControlEvent::TouchUpInside);
        auto menu = bar.menu(static_cast<Menu>(m));
        menu->mTableView()->tapRow(IndexPath(0, row));
        if (slash != std::string::npos) menu->mTableView2()->tapRow(IndexPath(0, std::stoi(choice.substr(slash + 1))));
        answered(before + 1);
        advance(1);  // the menu's closing animation
    }
    // The menu a button opens for the list's type.
    static int buttonMenu(const GoodsListController& list, int button) {
        // One row per type, one column per button. The values are the Menu numbers the tests use:
        // 1 for category, 2 for area, 3 for sort and 4 for brand, or for the events' one-level
        // categories. Example: type 1 gives {1, 4, 3}, which matches its titles "全部分类", "全部品牌" and
        // "默认排序".
        static const int menus[5][3] = {{1, 2, 3}, {1, 4, 3}, {4, 2, 3}, {1, 2, 3}, {1, 4, 3}};
        return menus[list.type()][button];
    }
    static std::string buttonTitle(const GoodsListController& list, int i) {
        // Returns an empty string when the button has no title.
        return list.filterBar()->showHideBtn(i)->currentTitle().value_or("");
    }
    std::vector<std::string> rowClasses(GoodsListController& list) {
        std::vector<std::string> out;
        // Asks the table for each row's cell, so the names reflect what the table would actually
        // display.
        auto table = list.myTableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
            out.push_back(table->cellForRowAtIndexPath(IndexPath(0, r))->className());
        return out;
    }
};

// The keys the list may send, each with its value or absent.
json listKeys(const json& request) {
    // Only these keys are compared, so any other keys the list sends do not affect the checks. A
    // key that is present is copied with its value, which is always sent as a string.
    json out = json::object();
    for (const char* key : {"ctl", "act", "notice", "m_latitude", "m_longitude", "cate_id", "tid", "qid", "order_type",
                            "merchant_id", "bid", "keyword", "page"}) {
        if (request.contains(key)) out[key] = request[key];
    }
    return out;
}

TEST_F(GoodsListTest, RequestPerTypeAndFilters) {
    // Each case names a list type, the caller setters run before showing, the menu choices made in
    // order, and the keys expected on the last request.
    struct Case {
        const char* name;
        int type;
        std::function<void(GoodsListController&)> set;
        std::vector<std::string> choices;
        json sent;  // besides ctl and page "1"
    } cases[] = {
        {"deals, nothing set", 0, {}, {}, {}},
        {"goods, nothing set", 1, {}, {}, {}},
        {"every caller field",
         0,
         [](GoodsListController& l) {
             // Numbers set by the caller are sent as decimal strings: setBigCateId(3) sends
             // cate_id "3".
             l.setNoticeStr(std::string("1"));
             l.setBigCateId(3);
             l.setSmallCateId(4);
             l.setQuanId(5);
             l.setMerchantId(6);
             l.setKeyword(std::string("火锅"));
         },
         {},
         {{"notice", "1"}, {"cate_id", "3"}, {"tid", "4"}, {"qid", "5"}, {"merchant_id", "6"}, {"keyword", "火锅"}}},
        {"empty keyword is not sent", 3, [](GoodsListController& l) { l.setKeyword(std::string()); }, {}, {}},
        {"deal sub-category", 0, {}, {"1:1/1"}, {{"cate_id", "1"}, {"tid", "9"}}},
        {"deal first sub-entry", 0, {}, {"1:1/0"}, {{"cate_id", "1"}, {"tid", "8"}}},
        {"deal category alone drops the old sub-category", 0, {}, {"1:1/1", "1:2"}, {{"cate_id", "2"}}},
        {"caller's sub-category goes when a category is chosen",
         0,
         [](GoodsListController& l) { l.setSmallCateId(4); },
         {"1:0"},
         {}},
        {"coupon sub-category and sub-area",
         3,
         {},
         {"1:1/1", "2:1/1"},
         {{"cate_id", "1"}, {"tid", "9"}, {"qid", "112"}}},
        {"sub-area, then the whole city", 3, {}, {"2:1/1", "2:0"}, {}},
        {"sub-area", 2, {}, {"2:1/1"}, {{"qid", "112"}}},
        {"goods sub-category is the category",
         1,
         [](GoodsListController& l) { l.setSmallCateId(4); },
         {"1:1/1"},
         {{"cate_id", "9"}}},
        {"goods first sub-entry", 1, {}, {"1:1/0"}, {{"cate_id", "8"}}},
        {"goods brand", 1, {}, {"4:1"}, {{"bid", "91"}}},
        {"score goods brand stays unsent", 4, {}, {"4:1"}, {}},
        {"event category replaces the caller's",
         2,
         [](GoodsListController& l) {
             // Choosing "4:2" on an event list sends only cate_id "2". Both the caller's category
             // 3 and its sub-category 4 are gone.
             l.setBigCateId(3);
             l.setSmallCateId(4);
         },
         {"4:2"},
         {{"cate_id", "2"}}},
        {"sort keeps the other filters",
         0,
         {},
         {"1:1/1", "3:1"},
         {{"cate_id", "1"}, {"tid", "9"}, {"order_type", "distance"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing makes requestCount() count only this case's opening request plus its choices.
        server.clearRequests();
        auto list = open(c.type, c.set);
        for (const auto& choice : c.choices) choose(*list, choice);
        json want = c.sent;
        want["ctl"] = kCtl[c.type];
        want["page"] = "1";
        // The position starts at zero and is sent with six decimals.
        want["m_latitude"] = "0.000000";
        want["m_longitude"] = "0.000000";
        EXPECT_EQ(listKeys(server.lastRequest().dict()), want);
        // One request for opening, plus one for each choice.
        EXPECT_EQ(server.requestCount(), 1 + c.choices.size());
    }
}

TEST_F(GoodsListTest, PositionIsSentAsTheStateHoldsIt) {
    // 39.5 and -116.25 are exact in a float, so the six-decimal text has no rounding digits to
    // vary.
    app().setLatitude(39.5f);
    app().setLongitude(-116.25f);
    open(0);
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent["m_latitude"], "39.500000");
    EXPECT_EQ(sent["m_longitude"], "-116.250000");
}

TEST_F(GoodsListTest, TitlesMenusAndBarButtonsPerType) {
    // For each type: the screen title, the three button titles after the first reply, the first
    // menu's rows, whether the right bar item exists, and which map and search types its two
    // buttons open.
    struct Case {
        int type;
        const char* title;
        std::vector<std::string> buttons;  // after the first reply
        std::vector<std::string> firstMenu;
        bool barButtons;
        int mapType;
        int searchType;
    } cases[] = {
        {0, "团购列表", {"全部分类", "全城", "默认排序"}, {"全部分类", "美食", "酒店"}, true, 0, 0},
        {1, "商品列表", {"全部分类", "全部品牌", "默认排序"}, {"全部分类", "美食", "酒店"}, false, 0, 0},
        {2, "活动列表", {"全部分类", "全城", "默认排序"}, {"全部分类", "美食", "酒店"}, true, 1, 2},
        {3, "优惠券列表", {"全部分类", "全城", "默认排序"}, {"全部分类", "美食", "酒店"}, true, 2, 3},
        {4, "积分商品列表", {"全部分类", "全部品牌", "默认排序"}, {"全部分类", "美食", "酒店"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto list = open(c.type);
        EXPECT_EQ(list->navigationItem().title().value_or(""), c.title);
        EXPECT_EQ((std::vector<std::string>{buttonTitle(*list, 0), buttonTitle(*list, 1), buttonTitle(*list, 2)}),
                  c.buttons);
        auto& bar = *list->filterBar();
        const Menu first = static_cast<Menu>(buttonMenu(*list, 0));
        std::vector<std::string> rows;
        // The event list's first button opens menu 4. Its rows are read through the _4 accessors,
        // and every type still lists bcate_list's three names.
        for (int r = 0; r < (first == Menu::Cates ? bar.numberOfRowsInTableView1() : bar.numberOfRowsInTableView1_4());
             ++r)
            rows.push_back(first == Menu::Cates ? bar.bigCateName(r) : bar.bigCateName_4(r));
        EXPECT_EQ(rows, c.firstMenu);
        EXPECT_TRUE(list->navigationItem().hidesBackButton());

        auto right = list->navigationItem().rightBarButtonItem();
        ASSERT_EQ(right != nullptr, c.barButtons);
        if (!c.barButtons) continue;
        // The right bar item's custom view holds two buttons. The first opens the map and the
        // second opens the search.
        auto buttons = findAll<Button>(right->customView());
        ASSERT_EQ(buttons.size(), 2u);
        buttons[0]->sendActions(ControlEvent::TouchUpInside);
        auto map = std::dynamic_pointer_cast<NearbyMapController>(nav->topViewController());
        ASSERT_TRUE(map);
        EXPECT_EQ(map->myType(), c.mapType);
        // Popping the map first means the search is pushed over the list rather than over the map.
        nav->popViewControllerAnimated(false);
        buttons[1]->sendActions(ControlEvent::TouchUpInside);
        auto search = std::dynamic_pointer_cast<SearchController>(nav->topViewController());
        ASSERT_TRUE(search);
        EXPECT_EQ(search->searchType(), c.searchType);
    }
}

TEST_F(GoodsListTest, UnknownTypeListsNothing) {
    // There is no kCtl entry for type 7, so this route answers the request, which carries no ctl.
    // The three items in the reply still never reach the list.
    server.on("", "*", [](const json&, const RecordedRequest&) { return listReply(1, 1, 3); });
    auto list = open(7);
    EXPECT_FALSE(list->navigationItem().title());
    EXPECT_FALSE(list->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(server.lastRequest().dict().contains("ctl"));
    EXPECT_TRUE(list->goodsList().empty());
    EXPECT_FALSE(list->emptyImg()->isHidden());
}

TEST_F(GoodsListTest, CallersCategoryNameShowsUntilTheFirstReplyAndChoicesRetitle) {
    auto list = std::make_shared<GoodsListController>();
    list->setType(0);
    list->setBigCateName(std::string("美食"));
    show(list);
    // Before any reply, the first button shows the name the caller set. The first reply retitles
    // it with the reply's own first category.
    EXPECT_EQ(buttonTitle(*list, 0), "美食");
    answered(1);
    EXPECT_EQ(buttonTitle(*list, 0), "全部分类");
    struct Step {
        const char* choice;
        std::vector<std::string> buttons;
    } steps[] = {
        {"1:1/1", {"火锅", "全城", "默认排序"}},
        {"1:1/0", {"美食", "全城", "默认排序"}},  // the first sub-entry stands for its category
        {"2:1/1", {"美食", "东直门", "默认排序"}},
        {"2:1/0", {"美食", "东城区", "默认排序"}},
        {"3:1", {"美食", "东城区", "离我最近"}},  // later replies keep the chosen titles
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.choice);
        choose(*list, s.choice);
        EXPECT_EQ((std::vector<std::string>{buttonTitle(*list, 0), buttonTitle(*list, 1), buttonTitle(*list, 2)}),
                  s.buttons);
    }
}

TEST_F(GoodsListTest, FiltersAreRebuiltFromEveryReply) {
    // The first reply is complete. Every later reply drops quan_list, nulls navs and has a single
    // category.
    int served = 0;
    serve([&served](int page) {
        json reply = listReply(page, 1, 2);
        if (served++ > 0) {
            reply.erase("quan_list");
            reply["navs"] = nullptr;
            reply["bcate_list"] = {{{"id", 7}, {"name", "丽人"}}};
        }
        return reply;
    });
    auto list = open(0);
    // The sort choice brings the second, reduced reply. The category menu then holds the one new
    // entry and the two other menus hold none.
    choose(*list, "3:1");
    auto& bar = *list->filterBar();
    EXPECT_EQ(bar.numberOfRowsInTableView1(), 1);
    EXPECT_EQ(bar.bigCateName(0), "丽人");
    EXPECT_EQ(bar.numberOfRowsInTableView1_2(), 0);
    EXPECT_EQ(bar.numberOfRowsInTableView1_3(), 0);
    EXPECT_EQ(buttonTitle(*list, 1), "全城");  // titles stay
}

TEST_F(GoodsListTest, BackClosesAnOpenMenuBeforeLeaving) {
    auto root = std::make_shared<ViewController>();
    show(root);
    auto list = std::make_shared<GoodsListController>();
    // The event type is used here because it opens menus 4, 2 and 3, so all three of its buttons
    // are walked.
    list->setType(2);
    nav->pushViewController(list, false);
    answered(1);
    for (int button : {0, 1, 2}) {
        SCOPED_TRACE(button);
        list->filterBar()->showHideBtn(button)->sendActions(ControlEvent::TouchUpInside);
        ASSERT_TRUE(list->filterBar()->isOpen(static_cast<Menu>(buttonMenu(*list, button))));
        // With a menu open, back only closes that menu and the list stays on top.
        list->backAction();
        EXPECT_EQ(nav->topViewController(), list);
        EXPECT_FALSE(list->filterBar()->isOpen(static_cast<Menu>(buttonMenu(*list, button))));
        // Lets the closing animation end before the next button is tapped.
        advance(1);
    }
    // With no menu open, back leaves the list.
    list->backAction();
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(GoodsListTest, PagesToTheEndAndAsksAgainForAPageThatGotNoReply) {
    auto list = open(0);
    const auto& pages = list->pages();
    EXPECT_EQ(list->goodsList().size(), 3u);
    EXPECT_FALSE(pages.footer()->isHidden());

    // Page 2 fails once: nothing changes, the alert tells, and the next pull-up asks for page 2 again.
    server.hostile("tuan", "*", HostileReply::Kind::Html500);
    pages.footer()->userPulled();
    answered(2);
    EXPECT_EQ(server.lastRequest().dict()["page"], "2");
    EXPECT_EQ(list->goodsList().size(), 3u);
    // The failed page is not counted. currentPage stays 1, so the next pull-up asks for page 2
    // again.
    EXPECT_EQ(pages.currentPage(), 1);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器访问失败");
    AlertView::dismissAllForTesting();

    // Removing the failing route and serving again restores normal replies. Page 2 then brings ids
    // 200 to 202 after the first three.
    server.routes().clear();
    serve([](int page) { return listReply(page, 2, 3); });
    pages.footer()->userPulled();
    answered(3);
    EXPECT_EQ(server.lastRequest().dict()["page"], "2");
    EXPECT_EQ(list->goodsList().size(), 6u);
    EXPECT_EQ(pages.currentPage(), 2);
    // Page 2 of 2 is the last page, so the footer is hidden.
    EXPECT_TRUE(pages.footer()->isHidden());

    // At the end a pull-up asks nothing; a pull-down starts again from page 1.
    pages.footer()->userPulled();
    // settle() gives any request a chance to go out. The count stays at 3, which shows the pull-up
    // at the end asked nothing.
    settle();
    EXPECT_EQ(server.requestCount(), 3u);
    pages.header()->userPulled();
    answered(4);
    EXPECT_EQ(server.lastRequest().dict()["page"], "1");
    // The pull-down replaces the six rows with page 1's three and brings back the footer.
    EXPECT_EQ(list->goodsList().size(), 3u);
    EXPECT_FALSE(pages.footer()->isHidden());
}

TEST_F(GoodsListTest, EmptyPictureOnlyOverAnEmptyList) {
    struct Case {
        const char* name;
        // Each case gives the first page's reply, an optional second page, the rows expected and
        // whether the empty picture shows.
        json page2;  // null: no second page asked
        json page1;
        std::size_t rows;
        bool picture;
    } cases[] = {
        {"rows", nullptr, listReply(1, 1, 2), 2, false},
        {"no items", nullptr, listReply(1, 1, 0), 0, true},
        {"item is no list", nullptr, json{{"item", "broken"}, {"page", 7}}, 0, true},
        {"item missing", nullptr, json{{"navs", 3}}, 0, true},
        {"later page without items keeps the rows", listReply(2, 3, 0), listReply(1, 3, 2), 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answered(2) below counts from zero, so each case clears the requests first.
        server.clearRequests();
        // `c` is an element of `cases`, which lives for the whole test, so capturing it by
        // reference stays valid.
        serve([&c](int page) { return page == 1 ? c.page1 : c.page2; });
        auto list = open(0);
        // Only the last case pulls up. Its page 2 has no items, and the two rows of page 1 remain.
        if (!c.page2.is_null()) {
            list->pages().footer()->userPulled();
            answered(2);
        }
        EXPECT_EQ(list->goodsList().size(), c.rows);
        EXPECT_EQ(!list->emptyImg()->isHidden(), c.picture);
    }
}

TEST_F(GoodsListTest, RowsByTypeOpenTheirDetail) {
    struct Case {
        int type;
        const char* row;
        // Reports the pushed screen's item id and, for goods details, the type it was given.
        std::function<std::string(ViewController&)> opened;  // the pushed screen's class and id
        std::string want;
    } cases[] = {
        {0, "HomeTuanCell",
         [](ViewController& s) {
             return dynamic_cast<GoodsDetailController&>(s).goodId().value_or("") + "/" +
                    std::to_string(dynamic_cast<GoodsDetailController&>(s).type());
         },
         "100/0"},
        {1, "HomeTuanCell",
         [](ViewController& s) {
             return dynamic_cast<GoodsDetailController&>(s).goodId().value_or("") + "/" +
                    std::to_string(dynamic_cast<GoodsDetailController&>(s).type());
         },
         "100/1"},
        {2, "EventCell",
         [](ViewController& s) { return std::to_string(dynamic_cast<EventDetailController&>(s).event_id()); }, "100"},
        {3, "HomeYouhuiCell",
         [](ViewController& s) { return dynamic_cast<YouhuiDetailController&>(s).youhuiId().value_or(""); }, "100"},
        {4, "ScoreGoodsCell",
         [](ViewController& s) {
             return dynamic_cast<GoodsDetailController&>(s).goodId().value_or("") + "/" +
                    std::to_string(dynamic_cast<GoodsDetailController&>(s).type());
         },
         "100/4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto list = open(c.type);
        // Every row of a type uses the same cell class, whatever the item.
        EXPECT_EQ(rowClasses(*list), std::vector<std::string>(3, c.row));
        auto table = list->myTableView();
        EXPECT_EQ(list->heightForRowAtIndexPath(*table, IndexPath(0, 0)), 90.0);
        // Row 0 holds item 100 (page 1 × 100 + 0), which is the id each detail screen is expected
        // to receive.
        table->tapRow(IndexPath(0, 0));
        ASSERT_NE(nav->topViewController(), list);
        EXPECT_EQ(c.opened(*nav->topViewController()), c.want);
    }
}

TEST_F(GoodsListTest, DistancesBeyondAnyWholeNumberOfMetresStillShow) {
    serve([](int) {
        json reply = listReply(1, 1, 0);
        reply["item"] = {
            {{"id", 1}, {"distance", 1e30}}, {{"id", 2}, {"distance", -1e30}}, {{"id", 3}, {"distance", 850.9}}};
        return reply;
    });
    auto list = open(0);
    std::vector<std::string> texts;
    for (int r = 0; r < 3; ++r) {
        auto cell =
            std::dynamic_pointer_cast<HomeTuanCell>(list->myTableView()->cellForRowAtIndexPath(IndexPath(0, r)));
        ASSERT_TRUE(cell);
        texts.push_back(cell->distanceLabel()->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{">10km", "<0.1km", "0.9km"}));
}

TEST_F(GoodsListTest, HeaderShowsTheSearchOrThePlace) {
    struct Case {
        // Each case gives the list type, the caller's keyword, the located place name and the
        // header text expected (none when there is no header).
        const char* name;
        int type;
        std::optional<std::string> keyword;
        std::optional<std::string> place;
        std::optional<std::string> text;  // none: no header
    } cases[] = {
        {"deals, place unknown", 0, std::nullopt, std::nullopt, "正在定位..."},
        {"deals, place known", 0, std::nullopt, "思明区湖滨南路", "当前：思明区湖滨南路"},
        {"deals, empty place", 0, std::nullopt, "", "正在定位..."},
        {"goods without keyword", 1, std::nullopt, "思明区", std::nullopt},
        {"events with empty keyword", 2, "", "思明区", "当前：思明区"},
        {"coupons searched", 3, "咖啡", "思明区", "当前搜索：咖啡"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open so the list sees this place as soon as it is shown.
        app().setLocateName(c.place);
        auto list = open(c.type, [&](GoodsListController& l) { l.setKeyword(c.keyword); });
        auto table = list->myTableView();
        // The list is its own table's delegate, so the header calls are made on it directly.
        auto* delegate = list.get();
        auto header = delegate->viewForHeaderInSection(*table, 0);
        // A header is 35 high. With no header, the height is 0.
        EXPECT_EQ(delegate->heightForHeaderInSection(*table, 0), c.text ? 35.0 : 0.0);
        ASSERT_EQ(header != nullptr, c.text.has_value());
        if (header) {
            EXPECT_TRUE(findLabel(header, *c.text));
        }
    }
}

TEST_F(GoodsListTest, HeaderScrollsAwayWhileNoSearchIsShown) {
    struct Case {
        double offset;
        double inset;
        double want;
    } cases[] = {{-20, 7, 7}, {0, 7, 0}, {15, 0, -15}, {40, 0, -40}, {120, -15, -40}};
    // Worked pairs from the cases: offset −20 leaves inset 7 as it was; offsets 0, 15 and 40 give
    // −0, −15 and −40; offset 120 gives −40 even with inset −15.
    for (const auto& c : cases) EXPECT_EQ(GoodsListController::headerInset(c.offset, c.inset), c.want) << c.offset;

    for (const auto& keyword : std::vector<std::optional<std::string>>{std::nullopt, "", "咖啡"}) {
        SCOPED_TRACE(keyword.value_or("(none)"));
        auto list = open(0, [&](GoodsListController& l) { l.setKeyword(keyword); });
        auto table = list->myTableView();
        // Scrolling by 25 pulls the header up by 25 when there is no keyword or the keyword is
        // empty. A search header stays put at inset 0. The bottom inset is 30 in all three cases.
        table->setContentOffset(Point(0, 25));
        EXPECT_EQ(table->contentInset().top, keyword && !keyword->empty() ? 0.0 : -25.0);
        EXPECT_EQ(table->contentInset().bottom, 30.0);
    }
}

}  // namespace
}  // namespace norvi

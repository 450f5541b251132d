// The merchant list screen against the test server: what it asks for in each filter state, its menus,
// paging, header line, geocoding, the city-change reload and its locating schedule.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/City.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "home/SearchController.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantListCell.h"
#include "merchants/MerchantListController.h"
#include "merchants/NearbyMapController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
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

// The filter entries every stores reply carries.
json withFilters(json reply) {
    // Row indexes in the filter-bar tests map onto these entries: category row 1 has sub-rows 0
    // and 1 with ids 8 and 9, while row 2 has a null sub-list, so choosing it takes effect without
    // a second list. Row 0 has id 0, so choosing it sends no cate_id.
    reply["bcate_list"] = json::array({
        {{"id", 0}, {"name", "全部分类"}, {"bcate_type", json::array()}},
        {{"id", 1},
         {"name", "美食"},
         {"bcate_type", json::array({{{"cate_id", 1}, {"id", 8}, {"name", "火锅"}},
                                     {{"cate_id", 1}, {"id", 9}, {"name", "自助餐"}}})}},
        {{"id", 3}, {"name", "酒店"}, {"bcate_type", nullptr}},
    });
    // Area row 0 has id 0, and choosing it sends no qid. Row 1 opens sub-areas, so sub-row 1 sends
    // qid 112 and titles the button "东直门".
    reply["quan_list"] = json::array({
        {{"id", 0}, {"name", "全城"}, {"quan_sub", json::array()}},
        {{"id", 101},
         {"name", "东城区"},
         {"quan_sub", json::array({{{"id", 111}, {"name", "王府井"}}, {{"id", 112}, {"name", "东直门"}}})}},
    });
    // The code of the chosen sort row is sent as order_type; row 1 sends "distance".
    reply["navs"] =
        json::array({{{"name", "默认排序"}, {"code", "default"}}, {{"name", "离我最近"}, {"code", "distance"}}});
    return reply;
}

// A page of merchants with the given ids.
json storesPage(std::vector<int> ids, int pageTotal) {
    // Each merchant is named "店" plus its id, so row 2 of the first page shows "店3".
    json items = json::array();
    for (int id : ids) items.push_back({{"id", id}, {"name", "店" + std::to_string(id)}, {"distance", 50}});
    // The reply's own page number is always 1; only page_total, here 2, decides whether a further
    // pull-up asks anything.
    return withFilters({{"status", 1}, {"item", items}, {"page", {{"page", 1}, {"page_total", pageTotal}}}});
}

// Merchants 1 to 4 on page 1, 5 to 8 on page 2.
json twoPages(const json& request, const RecordedRequest&) {
    // A request without a page key counts as page 1, and any page other than "2" gets merchants 1
    // to 4.
    return request.value("page", "1") == "2" ? storesPage({5, 6, 7, 8}, 2) : storesPage({1, 2, 3, 4}, 2);
}

class MerchantListTest : public ScreenFixture {
protected:
    // City 1 is current, and both cities are in the list, so the navigation title can name the
    // city. This holds before and after the city-change test switches to city 2.
    void SetUp() override {
        ScreenFixture::SetUp();
        app().setCurCityID(1);
        City beijing;
        beijing.setCity_id(1);
        beijing.setName(std::string("北京"));
        City shanghai;
        shanghai.setCity_id(2);
        shanghai.setName(std::string("上海"));
        app().sysCfg().setCity_list(std::vector<City>{beijing, shanghai});
        // Every stores request, whatever its act, is answered by twoPages unless a test replaces
        // the route.
        server.on("stores", "*", twoPages);
    }
    void TearDown() override {
        // Open alerts are dismissed before the screen is released, so none outlives its test.
        AlertView::dismissAllForTesting();
        list.reset();
        ScreenFixture::TearDown();
    }

    // `set` runs before the push, so properties it sets are in place before the screen appears and
    // sends its first request.
    std::shared_ptr<MerchantListController> open(const std::function<void(MerchantListController&)>& set = {}) {
        // Request counts restart at zero, so answered(1) waits for this opening's first reply, and
        // later answered(n) calls count from here.
        server.clearRequests();
        list = std::make_shared<MerchantListController>();
        if (set) set(*list);
        // A plain root screen is shown first, so the list is pushed with a screen below it to
        // return to.
        show(std::make_shared<ViewController>());
        nav->pushViewController(list, false);
        answered(1);
        return list;
    }
    // The dictionary of the last request, without the request layer's common keys.
    json lastDict() const {
        // Only the listed keys are kept, and a key that was not sent stays absent. An expected
        // dictionary without a key therefore also checks that the key was not sent.
        json d = server.lastRequest().dict();
        json own = json::object();
        for (const char* key : {"ctl", "act", "city_id", "qid", "cate_id", "tid", "order_type", "keyword", "m_latitude",
                                "m_longitude", "page"})
            if (d.contains(key)) own[key] = d[key];
        return own;
    }
    // Taps row (and sub-row) of the menu under button i, as a finger would.
    void choose(int button, int row, std::optional<int> subRow = std::nullopt) {
        // The count before the tap lets the helper wait for exactly one new reply.
        const std::size_t before = server.requestCount();
        auto bar = list->filterBar();
        bar->showHide(button);
        // Menu values are one above the button index: button 0 opens Cates and button 1 opens
        // Areas.
        const Menu m = static_cast<Menu>(button + 1);
        bar->menu(m)->mTableView()->tapRow(IndexPath(0, row));
        if (subRow) bar->menu(m)->mTableView2()->tapRow(IndexPath(0, *subRow));
        answered(before + 1);
        // Time is advanced past the menu's closing, so the next showHide starts from a closed bar.
        advance(0.3);  // the menu's closing
    }
    std::string title(int button) const { return list->filterBar()->showHideBtn(button)->currentTitle().value_or(""); }
    std::string shownHeader() const {
        auto header = list->myTableView()->headerViewForSection(0);
        auto label = header ? findFirst<Label>(header) : nullptr;
        // "?" stands for no header or no label in it, and it matches no expected header.
        return label ? label->text() : "?";
    }
    void moveTo(double lat, double lng) {
        LocationService::shared().simulateLocation(lat, lng);
        // The posted queue is drained twice, so work posted while the location update is handled
        // has also run before the header is read.
        RunLoop::main().drainPosted();
        RunLoop::main().drainPosted();
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& m : list->merchants().rows()) out.push_back(m.merchantId());
        return out;
    }

    std::shared_ptr<MerchantListController> list;
};

// Each case opens a fresh screen with the given stored coordinates and compares the filter keys of
// its first request.
TEST_F(MerchantListTest, RequestOfEachOpener) {
    struct Case {
        const char* name;
        std::function<void(MerchantListController&)> set;
        float lat, lng;
        json expected;
    } cases[] = {
        {"home page, no fix yet",
         {},
         0,
         0,
         {{"ctl", "stores"}, {"city_id", "1"}, {"m_latitude", "0.000000"}, {"m_longitude", "0.000000"}, {"page", "1"}}},
        {"link with category 5, sub-category 0 and area 12",
         [](MerchantListController& s) {
             s.setCateId(5);
             s.setBigCateName(std::string("美食"));
             s.setQuanId(12);
         },
         39.915f,
         116.404f,
         {{"ctl", "stores"},
          {"city_id", "1"},
          {"cate_id", "5"},
          {"qid", "12"},
          {"m_latitude", "39.915001"},
          {"m_longitude", "116.403999"},
          {"page", "1"}}},
        {"link with a sub-category",
         [](MerchantListController& s) {
             s.setCateId(1);
             s.setCata_type_id(8);
         },
         0,
         0,
         {{"ctl", "stores"},
          {"city_id", "1"},
          {"cate_id", "1"},
          {"tid", "8"},
          {"m_latitude", "0.000000"},
          {"m_longitude", "0.000000"},
          {"page", "1"}}},
        {"search with a keyword",
         [](MerchantListController& s) { s.setKeyWordStr(std::string("火锅")); },
         0,
         0,
         {{"ctl", "stores"},
          {"city_id", "1"},
          {"keyword", "火锅"},
          {"m_latitude", "0.000000"},
          {"m_longitude", "0.000000"},
          {"page", "1"}}},
        {"an empty keyword is not sent",
         [](MerchantListController& s) { s.setKeyWordStr(std::string()); },
         0,
         0,
         {{"ctl", "stores"}, {"city_id", "1"}, {"m_latitude", "0.000000"}, {"m_longitude", "0.000000"}, {"page", "1"}}},
    };
    // open clears the recorded requests, so lastDict reads only this case's opening request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().setLatitude(c.lat);
        app().setLongitude(c.lng);
        open(c.set);
        EXPECT_EQ(lastDict(), c.expected);
    }
}

// The steps run in order on one screen, so each expected dictionary carries the choices still in
// force from earlier steps.
TEST_F(MerchantListTest, EachChoiceSendsItsFiltersAndTitlesItsButton) {
    struct Step {
        int button, row;
        std::optional<int> subRow;
        std::string title;  // the chosen button's title afterwards
        json sent;          // the filter keys of the request (keys not listed are not sent)
    } steps[] = {
        // Sub-row 0 sends its own id as tid and titles the button with the category.
        {0, 1, 0, "美食", {{"cate_id", "1"}, {"tid", "8"}}},
        {0, 1, 1, "自助餐", {{"cate_id", "1"}, {"tid", "9"}}},
        // A category without sub-entries is chosen at once and replaces the whole category filter: no tid.
        {0, 2, std::nullopt, "酒店", {{"cate_id", "3"}}},
        {0, 1, 1, "自助餐", {{"cate_id", "1"}, {"tid", "9"}}},
        {1, 1, 1, "东直门", {{"cate_id", "1"}, {"tid", "9"}, {"qid", "112"}}},
        {1, 1, 0, "东城区", {{"cate_id", "1"}, {"tid", "9"}, {"qid", "111"}}},
        // "全城" has id 0: no qid any more; areas leave the category filter as it was.
        {1, 0, std::nullopt, "全城", {{"cate_id", "1"}, {"tid", "9"}}},
        {2, 1, std::nullopt, "离我最近", {{"cate_id", "1"}, {"tid", "9"}, {"order_type", "distance"}}},
        {0, 0, std::nullopt, "全部分类", {{"order_type", "distance"}}},
    };
    open();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        choose(s.button, s.row, s.subRow);
        EXPECT_EQ(title(s.button), s.title);
        json sent = lastDict();
        // Every choice restarts at page 1.
        EXPECT_EQ(sent["page"], "1");
        // The keys common to all choices are removed, so `sent` holds only the filter keys.
        for (const char* key : {"ctl", "city_id", "m_latitude", "m_longitude", "page"}) sent.erase(key);
        EXPECT_EQ(sent, s.sent);
        // A choice closes its menu.
        EXPECT_FALSE(list->filterBar()->isOpen(static_cast<Menu>(s.button + 1)));
    }
}

// The link sets category 5 and a name, but the first reply's entries replace both titles.
TEST_F(MerchantListTest, FirstReplyTitlesTheButtonsOnce) {
    open([](MerchantListController& s) {
        s.setCateId(5);
        s.setBigCateName(std::string("链接分类"));
    });
    // The link's name held until the first reply; the first entries take over.
    EXPECT_EQ(title(0), "全部分类");
    EXPECT_EQ(title(1), "全城");
    EXPECT_EQ(title(2), "默认排序");
    // This is the second request, and the pull below is the third. Answering that third request
    // leaves the chosen sort title in place, so titles are only reset by the first reply.
    choose(2, 1);
    list->myTableView()->pull();
    answered(3);
    EXPECT_EQ(title(2), "离我最近");
}

// Opening one menu closes the other and swaps the arrow picture of the opened button.
TEST_F(MerchantListTest, MenusCloseEachOtherAndLeaveNothingBehindWhenTheScreenGoes) {
    open();
    auto bar = list->filterBar();
    bar->showHide(1);
    EXPECT_TRUE(bar->isOpen(Menu::Areas));
    EXPECT_EQ(bar->showHideImg(1)->image()->name(), "choosebar_up_2.png");
    bar->showHide(0);
    EXPECT_FALSE(bar->isOpen(Menu::Areas));
    EXPECT_TRUE(bar->isOpen(Menu::Cates));
    EXPECT_EQ(bar->showHideImg(0)->image()->name(), "choosebar_up_1.png");
    // Three rows, one per entry of bcate_list.
    EXPECT_EQ(bar->menu(Menu::Cates)->mTableView()->numberOfRowsInSection(0), 3);
    advance(0.3);

    // Back while a menu is open: the screen goes, its menu panel with it, and its locating stops.
    auto host = list->view();
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(host->window());
    EXPECT_FALSE(list->locator()->isLocating());
    EXPECT_FALSE(list->locator()->isStopPending());
    EXPECT_EQ(LocationService::shared().observerCount(), 0u);
}

// The requests are the opening (1), a failed page 2 (2), a retried page 2 (3) and a pull-down (4).
TEST_F(MerchantListTest, PagingKeepsRowsAndAsksAFailedPageAgain) {
    open();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    auto table = list->myTableView();

    // Every stores request now gets an HTML body with status 500.
    server.hostile("stores", "*", HostileReply::Kind::Html500);
    table->pullUp();
    answered(2);
    EXPECT_EQ(server.lastRequest().dict()["page"], "2");
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器访问失败");
    AlertView::dismissAllForTesting();
    // A failed page keeps the rows and titles already shown, and since rows exist the empty
    // picture stays hidden.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(title(0), "全部分类");
    EXPECT_TRUE(list->emptyImg()->isHidden());

    // The page that got no reply is the one asked again.
    server.routes().clear();
    server.on("stores", "*", twoPages);
    table->pullUp();
    answered(3);
    EXPECT_EQ(server.lastRequest().dict()["page"], "2");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 8);
    // After page 2 of 2 the footer hides.
    EXPECT_TRUE(list->merchants().footer()->isHidden());

    // Past the last page nothing is asked.
    table->pullUp();
    // page_total is 2 and page 2 is loaded, so the pull-up sends nothing and the count stays at 3.
    settle();
    EXPECT_EQ(server.requestCount(), 3u);

    // A pull-down starts over from page 1 and replaces the rows.
    table->pull();
    answered(4);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    // Back on page 1 of 2, the footer shows again.
    EXPECT_FALSE(list->merchants().footer()->isHidden());
}

TEST_F(MerchantListTest, EmptyPictureOnlyOverAnEmptyList) {
    // Page 2 answers with no merchants, so the pull-up adds no rows to the two already shown.
    server.on("stores", "*", [](const json& request, const RecordedRequest&) {
        return request.value("page", "1") == "2" ? storesPage({}, 2) : storesPage({1, 2}, 2);
    });
    open();
    list->myTableView()->pullUp();
    answered(2);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(list->emptyImg()->isHidden());

    server.on("stores", "*", [](const json&, const RecordedRequest&) {
        // This reply has no item key at all, with page_total 0.
        return withFilters({{"page", {{"page_total", 0}}}});  // no item at all
    });
    list->myTableView()->pull();
    answered(3);
    EXPECT_TRUE(ids().empty());
    // The picture shows only when the list ends up with no rows.
    EXPECT_FALSE(list->emptyImg()->isHidden());
}

TEST_F(MerchantListTest, RowsOpenTheirMerchantAndTheSearchButtonTheSearchForm) {
    open();
    auto table = list->myTableView();
    // Row index 2 holds merchant 3, the third id of page 1.
    auto cell = std::dynamic_pointer_cast<MerchantListCell>(table->cellForRowAtIndexPath(IndexPath(0, 2)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "店3");
    // The identifier is compared character for character, including its trailing space.
    EXPECT_EQ(cell->reuseIdentifier(), "MerchantListCellIdentifier ");
    table->tapRow(IndexPath(0, 2));
    auto detail = std::dynamic_pointer_cast<MerchantDetailsController>(nav->topViewController());
    ASSERT_TRUE(detail);
    // Tapping the row pushes the details of that row's merchant id.
    EXPECT_EQ(detail->merchantId(), 3);

    // The search button opens the search form in its merchant scope.
    nav->popViewControllerAnimated(false);
    auto item = list->navigationItem().rightBarButtonItem();
    auto searchButton = item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
    ASSERT_TRUE(searchButton);
    searchButton->sendActions(ControlEvent::TouchUpInside);
    auto search = std::dynamic_pointer_cast<SearchController>(nav->topViewController());
    ASSERT_TRUE(search);
    // The search form is opened with search type 1.
    EXPECT_EQ(search->searchType(), 1);

    // The map button, where the back button would be, opens the nearby map of stores.
    nav->popViewControllerAnimated(false);
    auto mapItem = list->navigationItem().leftBarButtonItem();
    auto mapButton = mapItem ? std::dynamic_pointer_cast<Button>(mapItem->customView()) : nullptr;
    ASSERT_TRUE(mapButton);
    mapButton->sendActions(ControlEvent::TouchUpInside);
    auto map = std::dynamic_pointer_cast<NearbyMapController>(nav->topViewController());
    ASSERT_TRUE(map);
    // The nearby map is opened with type 1 + 2 = 3, as checked below; the value is compared as is.
    EXPECT_EQ(map->myType(), 3);
}

// before is the header right after opening; after is the header once a fix at 39.915, 116.404 has
// been geocoded.
TEST_F(MerchantListTest, HeaderTextAndGeocodingRules) {
    struct Case {
        const char* name;
        std::optional<std::string> keyword;
        std::optional<std::string> storedPlace;  // locateName before the screen opens
        int errorCode;
        std::string address;
        std::string before, after;        // the header at first and after a located place
        std::optional<std::string> city;  // locateCityName2 afterwards
    } cases[] = {
        {"no place yet", {}, {}, 0, "东城区王府井大街88号", "正在定位...", "当前：东城区王府井大街88号", "北京市"},
        {"a stored place", {}, std::string("朝阳区"), 0, "x", "当前：朝阳区", "当前：东城区王府井大街88号", "北京市"},
        {"geocoder error", {}, std::string("朝阳区"), 3, "x", "当前：朝阳区", "当前：朝阳区", std::nullopt},
        {"no address text", {}, {}, 0, "", "正在定位...", "正在定位...", std::nullopt},
        {"search", std::string("火锅"), {}, 0, "x", "当前搜索：火锅", "当前搜索：火锅", std::nullopt},
        {"an empty keyword still blocks places", std::string(), std::string("朝阳区"), 0, "x", "当前：朝阳区",
         "当前：朝阳区", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().setLocateName(c.storedPlace);
        app().setLocateCityName2(std::nullopt);
        // The geocoder is reset for each case, so a failure set for one case does not carry over.
        ReverseGeocoder::shared().resetForTesting();
        if (c.errorCode != 0) ReverseGeocoder::shared().setFailure(c.errorCode);
        // Every case gets the same answer; only its address text and the error code differ.
        ReverseGeocoder::shared().setDefaultAnswer(c.address, {"北京", "北京市", "东城区", "王府井大街", "88号"});
        // Capturing by reference is fine here because open runs `set` before it returns.
        open([&](MerchantListController& s) { s.setKeyWordStr(c.keyword); });
        EXPECT_EQ(shownHeader(), c.before);
        moveTo(39.915, 116.404);
        EXPECT_EQ(shownHeader(), c.after);
        EXPECT_EQ(app().locateCityName2(), c.city);
        // The fix is stored in every case, including a geocoder error or a search.
        EXPECT_FLOAT_EQ(app().latitude(), 39.915f);
    }
}

// Locating again says "正在定位..." even when a place is already stored.
TEST_F(MerchantListTest, LocateAgainSaysLocatingAndScrollingSlidesTheHeaderAway) {
    app().setLocateName(std::string("朝阳区"));
    open();
    list->locateButton()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(shownHeader(), "正在定位...");
    EXPECT_EQ(list->locateButton()->imageForState(ControlState::Normal)->name(), "gengxin.png");

    // Without a keyword, the top inset becomes minus the offset, clamped between 0 and 35. An
    // offset of 20 gives -20, 90 gives -35, and -10 gives 0. With a keyword the inset stays 0.
    struct Case {
        std::optional<std::string> keyword;
        double offset;
        double inset;  // the table's top inset afterwards (it starts at 0)
    } cases[] = {
        {{}, -10, 0}, {{}, 20, -20}, {{}, 35, -35}, {{}, 90, -35}, {std::string("火锅"), 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Each case reopens the screen, so its inset starts again at 0.
        open([&](MerchantListController& s) { s.setKeyWordStr(c.keyword); });
        auto table = list->myTableView();
        table->setContentOffset(Point(0, c.offset));
        list->scrollViewDidScroll(*table);
        EXPECT_DOUBLE_EQ(table->contentInset().top, c.inset);
    }
}

TEST_F(MerchantListTest, CityChangeReloadsOnReturn) {
    open();
    EXPECT_EQ(list->navigationItem().title().value_or(""), "商家 - 北京");
    nav->pushViewController(std::make_shared<ViewController>(), false);
    app().setCurCityID(2);
    // The change is seen only when the list appears again, which the pop below causes.
    app().setIsCityChanged2(true);
    nav->popViewControllerAnimated(false);
    // The reload is the second request since opening.
    answered(2);
    // The flag is cleared once it has been handled, so the next return does not reload.
    EXPECT_FALSE(app().isCityChanged2());
    EXPECT_EQ(lastDict()["city_id"], "2");
    EXPECT_EQ(lastDict()["page"], "1");
    EXPECT_EQ(list->navigationItem().title().value_or(""), "商家 - 上海");

    // Without a change, coming back asks nothing.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    settle();
    // Still two requests: returning without the flag asks nothing.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MerchantListTest, OnlyTheLastScheduledStopEndsLocating) {
    auto& service = LocationService::shared();
    open();  // appeared (stop in 15 s), then the first reply (stop in 10 s from it)
    EXPECT_TRUE(service.isUpdatingLocation());
    // The first reply's stop comes 10 s after it: still locating at 9.9 s, stopped at 10 s.
    advance(9.9);
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(0.1);
    EXPECT_FALSE(service.isUpdatingLocation());
    // A further 10 s starts nothing, so no stop or restart is left pending.
    advance(10);
    EXPECT_FALSE(service.isUpdatingLocation());

    // A page request starts locating; its reply's stop is replaced by a later "locate again".
    list->myTableView()->pull();
    answered(2);
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(8);
    // Locating again at 8 s schedules a stop 15 s later, which replaces the reply's stop due at 10
    // s.
    list->locateAgain();
    advance(2.5);  // past the reply's 10 s
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(12.4);
    EXPECT_TRUE(service.isUpdatingLocation());
    // 2.5 + 12.4 + 0.1 = 15 s after locateAgain, the replacing stop ends locating.
    advance(0.1);
    EXPECT_FALSE(service.isUpdatingLocation());

    // Leaving stops at once.
    list->locateAgain();
    // Covering the screen stops locating at once and drops the pending stop.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(service.isUpdatingLocation());
    EXPECT_FALSE(list->locator()->isStopPending());
}

}  // namespace
}  // namespace norvi

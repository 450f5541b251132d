/*
 * Tests of HomeController work beside its table sections: matching a simulated location against
 * the configured city list and offering a switch, and restoring the last chosen city. They also
 * cover the upgrade prompt and forced upgrade, saving start-page pictures on a background
 * StartPageSaver, and taps that push other screens. A location is fed by setting the
 * ReverseGeocoder's answer, simulating a fix on LocationService, and draining work posted to the
 * main RunLoop. One test runs the saver in a child process through EXPECT_EXIT and passes its
 * folder through the environment.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/City.h"
#include "core/GlobalVariables.h"
#include "core/MyCityListController.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsListController.h"
#include "home/HomeController.h"
#include "home/HomeFixture.h"
#include "home/HomeSectionViews.h"
#include "home/MyWebViewController2.h"
#include "home/StartPageSaver.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/PictureServer.h"
#include "support/TestServer.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"
#include "widgets/MyZBarController.h"

namespace norvi {
namespace {

using nlohmann::json;

// Two cities, id 1 and id 2, without pinyin; the picker test adds pinyin itself.
std::vector<City> cities() {
    std::vector<City> list;
    for (auto [id, name] : {std::pair{1, "苏州"}, std::pair{2, "昆山"}}) {
        City c;
        c.setCity_id(id);
        c.setName(std::string(name));
        list.push_back(c);
    }
    return list;
}

// The home page's jobs beside its sections: location and city, upgrade prompt, start pages, plain taps.
class HomeJobsTest : public HomeFixture {
protected:
    // The event id is sent as the string "41", and the tap test expects it read as the number 41.
    // The version reply has no has_upgrade, so no prompt appears, and init selects city 1.
    void SetUp() override {
        HomeFixture::SetUp();
        server.reply("index", "*",
                     {{"ctl", "index"},
                      {"event_list", json::array({{{"id", "41"}}})},
                      {"deal_list", json::array({{{"id", 5}}})}});
        server.reply("version", "*", {{"ctl", "version"}});
        server.reply("init", "*", {{"ctl", "init"}, {"city_id", 1}});
    }
    // Located at a point whose address has this district and city.
    void locate(const std::string& district, const std::string& city) {
        // The geocoder's answer is set before the fix is simulated, so the lookup triggered by the
        // fix gets this detail; drainPosted then runs the callbacks posted to the main loop.
        AddressComponent detail;
        detail.city = city;
        detail.district = district;
        detail.streetName = "人民路";
        ReverseGeocoder::shared().setDefaultAnswer(city + district + "人民路", detail);
        LocationService::shared().simulateLocation(31.3, 120.6);
        RunLoop::main().drainPosted();
    }
    std::string question() const {
        auto alert = AlertView::topAlert();
        return alert ? alert->message().value_or("") : "";
    }
};

TEST_F(HomeJobsTest, LocatedCityIsOfferedOncePerPage) {
    struct Case {
        const char* district;
        const char* city;
        int current;
        const char* asked;  // "" = no question
    };
    // Case one offers the listed city named by the district over the current city 1. Case two is
    // in the other listed city's area while city 2 is current, so that city is offered. Case three
    // is in the current city's own area, and case four is in a city absent from the list; neither
    // asks anything.
    const Case cases[] = {
        {"昆山市", "苏州市", 1, "系统定位到您在昆山，需要切换至昆山吗？"},
        {"工业园区", "苏州市", 2, "系统定位到您在苏州，需要切换至苏州吗？"},
        {"姑苏区", "苏州市", 1, ""},
        {"浦东新区", "上海市", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.district);
        AlertView::dismissAllForTesting();
        app().sysCfg().setCity_list(cities());
        app().setCurCityID(c.current);
        app().setTheLastTimeCity("");
        open();
        locate(c.district, c.city);
        EXPECT_EQ(app().latitude(), 31.3f);
        EXPECT_EQ(app().locateCityName2().value_or(""), c.city);
        EXPECT_EQ(app().locateName().value_or(""), std::string(c.district) + "人民路");
        EXPECT_EQ(question(), c.asked);
        EXPECT_FALSE(home->isFinishLocate());
        AlertView::dismissAllForTesting();
        // The same page receives a second fix that would match, which must ask nothing.
        locate("昆山市", "苏州市");
        EXPECT_EQ(question(), "") << "the match runs once per page";
        settle();
    }
}

TEST_F(HomeJobsTest, SwitchingToTheLocatedCityReloadsThePage) {
    app().sysCfg().setCity_list(cities());
    app().setCurCityID(1);
    open();
    EXPECT_EQ(home->currCityLabel()->text(), "苏州");
    answered(1);
    locate("昆山市", "苏州市");
    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title().value_or(""), "提示：");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    ASSERT_EQ(alert->buttonTitleAtIndex(1), "确定");
    // Button 1 confirms. The switch updates the current id, the stored city_id, both changed
    // flags, the last city and the label, then reloads the page.
    alert->tapButton(1);
    EXPECT_EQ(app().curCityID(), 2);
    EXPECT_EQ(app().configText("city_id").value_or(""), "2");
    EXPECT_TRUE(app().isCityChanged2());
    EXPECT_TRUE(app().isCityChanged3());
    EXPECT_EQ(app().the_last_time_ity().value_or(""), "昆山");
    EXPECT_EQ(home->currCityLabel()->text(), "昆山");
    answered(2);
    EXPECT_EQ(server.request(1).ctl, "index");
    // The reload's index request carries city_id as the string "2", not a number.
    EXPECT_EQ(server.request(1).dict().value("city_id", json()), json("2"));
}

TEST_F(HomeJobsTest, LastChosenCityIsRestoredWhileTheListHoldsIt) {
    app().sysCfg().setCity_list(cities());
    app().setCurCityID(1);
    app().setTheLastTimeCity("昆山");
    open();
    // At open, a last city that is still in the list replaces current city 1 with its id, 2, and
    // sets the changed flag.
    EXPECT_EQ(app().curCityID(), 2);
    EXPECT_EQ(home->currCityLabel()->text(), "昆山");
    EXPECT_TRUE(app().isCityChanged2());
    settle();

    // A last city the server no longer lists: the label follows the current city, which becomes the last.
    home.reset();
    app().setIsCityChanged2(false);
    app().setCurCityID(1);
    // The last city is not in the list: the label keeps the current city, that city becomes the
    // last one, and the changed flag stays false.
    app().setTheLastTimeCity("无锡");
    open();
    EXPECT_EQ(home->currCityLabel()->text(), "苏州");
    EXPECT_EQ(app().the_last_time_ity().value_or(""), "苏州");
    EXPECT_FALSE(app().isCityChanged2());
    // The label stays within 65 wide, and the arrow image starts right where the label ends.
    EXPECT_LE(home->currCityLabel()->frame().width(), 65);
    EXPECT_EQ(home->currCityArrowImg()->frame().x(), home->currCityLabel()->frame().width());
    settle();
}

TEST_F(HomeJobsTest, UpgradePromptAndForcedUpgrade) {
    const std::string address = "https://downloads.example.invalid/norvi";
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "asked");
        server.clearRequests();
        server.reply(
            "version", "*",
            {{"ctl", "version"}, {"has_upgrade", 1}, {"forced_upgrade", forced ? 1 : 0}, {"ios_down_url", address}});
        // Clears the opened URLs so the second pass starts with none.
        Application::shared().resetForTesting();
        open();
        answered(1);
        advance(0.1);
        answered(2);
        EXPECT_EQ(app().ios_down_url().value_or(""), address);
        // A forced upgrade opens the download address at once with no alert. Otherwise the alert
        // puts the postpone button at index 0, and only tapping index 1 opens the address. In both
        // cases init still follows 0.1 s later.
        if (forced) {
            EXPECT_TRUE(AlertView::visibleAlerts().empty());
            EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{address});
        } else {
            auto alert = AlertView::topAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message().value_or(""), "发现新版本，需要升级吗？");
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "以后再说吧");
            EXPECT_TRUE(Application::shared().openedURLs().empty());
            alert->tapButton(1);
            EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{address});
        }
        advance(0.1);
        answered(3);
        EXPECT_EQ(server.request(2).ctl, "init");
    }
}

TEST_F(HomeJobsTest, StartPagesAreSavedSlotBySlot) {
    PictureServer pictures;
    // Three records; the middle picture fails with 404, so slot 1 gets no new file.
    pictures.serve("/p0.png", solidPng(4, 2, 200, 0, 0));
    pictures.fail("/p1.png", 404);
    pictures.serve("/p2.png", solidPng(2, 2, 0, 0, 200));
    // A picture of an earlier run in slot 1 must not show under the new second record.
    const std::string stale = Paths::document(StartPageSaver::fileName(1));
    // A stale 1x1 picture in slot 1 must be removed rather than left under the second record.
    ASSERT_TRUE(Image::withPixels(1, 1, std::vector<std::uint8_t>(4, 9))->writePng(stale));
    json pages = json::array();
    for (const char* path : {"/p0.png", "/p1.png", "/p2.png"})
        pages.push_back({{"type", 0}, {"img", pictures.url(path)}});
    server.reply("init", "*", {{"ctl", "init"}, {"city_id", 1}, {"start_page", pages}});

    firstLoad();
    EXPECT_EQ(home->startPageArray().size(), 3u);
    // Waits until the controller drops its saver, which marks the end of the saving.
    ASSERT_TRUE(runUntil([&] { return !home->storeImgThread(); }));
    auto first = Image::fromFile(Paths::document("start_page_0.jpg"));
    auto third = Image::fromFile(Paths::document("start_page_2.jpg"));
    ASSERT_TRUE(first && third);
    // Widths 4 and 2 show that slots 0 and 2 hold the served pictures and not older files.
    EXPECT_EQ(first->size().width, 4);
    EXPECT_EQ(third->size().width, 2);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The stored count is the number of records, 3, although one picture failed.
    EXPECT_EQ(app().pageCount().value_or(""), "3");
    // No file name in the documents folder may still contain ".part" once saving ends.
    for (const auto& entry : std::filesystem::directory_iterator(Paths::documentsDir()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST_F(HomeJobsTest, PageClosedWhileTheStartPagesAreSavedStoresNoCountAndKeepsTheFiles) {
    // The picture in hand arrives after the page went, or its transfer is cut by the shutdown (the
    // picture server stops, as the sample server does when the client quits): either way the saved page of
    // an earlier run stays as it was.
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "transfer cut" : "picture arrives late");
        const std::string saved = Paths::document(StartPageSaver::fileName(0));
        ASSERT_TRUE(Image::withPixels(1, 1, std::vector<std::uint8_t>(4, 9))->writePng(saved));
        PictureServer pictures;
        pictures.serve("/p0.png", solidPng(4, 2, 200, 0, 0));
        // hold keeps the picture's reply back until release, so the saver stays mid-transfer.
        pictures.hold("/p0.png");
        server.reply(
            "init", "*",
            {{"ctl", "init"}, {"city_id", 1}, {"start_page", json::array({{{"img", pictures.url("/p0.png")}}})}});
        server.clearRequests();
        open();
        answered(1);
        advance(0.1);
        answered(2);
        advance(0.1);
        // Waits for the init request and for the saver it starts, then for the saver's single
        // picture request.
        ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 3 && home->storeImgThread(); }));
        ASSERT_TRUE(runUntil([&] { return pictures.hits("/p0.png") == 1; }));
        auto saver = home->storeImgThread();
        // Drops the page and puts another root in the navigation stack while the transfer is
        // pending; only the local saver reference keeps the saver reachable.
        home.reset();
        nav = showInNavigation(std::make_shared<ViewController>());
        if (cut) {
            pictures.stop();
        } else {
            pictures.release("/p0.png");
        }
        ASSERT_TRUE(runUntil([&] { return saver->isFinished(); }));
        RunLoop::main().drainPosted();
        // With the page gone, no count is stored, and the 1x1 file from the earlier run keeps its
        // width of 1.
        EXPECT_EQ(app().pageCount().value_or(""), "0");
        auto kept = Image::fromFile(saved);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->size().width, 1);
    }
}

// The client quits while a start page is being fetched: the process's exit cuts the transfer, and the page
// saved by an earlier run stays. The exit runs in a child process; the folder reaches it through the
// environment.
TEST(StartPageSaverExitTest, QuittingMidTransferLeavesTheSavedPages) {
    // The threadsafe style re-runs this test in a fresh child process, so the code above
    // EXPECT_EXIT runs twice. The parent creates the folder, writes a 1x1 picture and sets the
    // variable; the child finds the variable and reuses that folder instead of making its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kFolderVariable = "NORVI_TEST_SAVER_EXIT_DIR";
    std::filesystem::path folder;
    if (const char* given = std::getenv(kFolderVariable)) {
        folder = given;
    } else {
        folder = std::filesystem::temp_directory_path() / ("norvi-saver-exit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Image::withPixels(1, 1, std::vector<std::uint8_t>(4, 9))
                        ->writePng((folder / StartPageSaver::fileName(0)).string()));
        ::setenv(kFolderVariable, folder.c_str(), 1);
    }
    // The child waits up to 5 s for the saver's request to reach the held picture, then exits. It
    // exits with 0 only after exactly one hit and with 3 otherwise, so a saver that never asked
    // cannot pass.
    EXPECT_EXIT(
        {
            PictureServer pictures;
            pictures.serve("/p0.png", solidPng(4, 2, 200, 0, 0));
            pictures.hold("/p0.png");
            StartPageSaver::start({pictures.url("/p0.png")}, folder.string(), nullptr);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (pictures.hits("/p0.png") == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::exit(pictures.hits("/p0.png") == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kFolderVariable);
    // Back in the parent, the saved page must still be the 1x1 picture.
    auto kept = Image::fromFile((folder / StartPageSaver::fileName(0)).string());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size().width, 1);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST_F(HomeJobsTest, PlainTapsOpenTheirScreens) {
    auto target = std::make_shared<ViewController>();
    // The page gets target as its ad controller; one second after opening, that controller is
    // pushed on top.
    open(target);
    answered(1);
    // The search button sits on the navigation bar while the page is on top, leaves when the page
    // is covered, and returns after the pop.
    EXPECT_EQ(home->searchBtn()->superview(), std::static_pointer_cast<View>(nav->navigationBar()));
    advance(1.0);
    EXPECT_EQ(nav->topViewController(), target);
    EXPECT_FALSE(home->searchBtn()->superview()) << "the search field leaves the bar with the page";
    nav->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(home->searchBtn()->superview());
    // The chain ends with init (city 1), whether the version reply came before the second above ran out or not.
    settle();
    advance(0.2);
    settle();
    ASSERT_EQ(server.requestCount(), 3u);
    ASSERT_EQ(app().curCityID(), 1);

    const std::string base = "http://" + server.domain();
    const std::string session = app().session_id().value_or("");
    // Pops back to the home page, performs the tap, and returns whatever controller is then on
    // top.
    auto topAfter = [&](const std::function<void()>& tap) {
        nav->popToRootViewControllerAnimated(false);
        tap();
        return nav->topViewController();
    };
    auto list = std::dynamic_pointer_cast<GoodsListController>(
        topAfter([&] { home->sectionViews().moreYhNoticeButton()->sendActions(ControlEvent::TouchUpInside); }));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type(), 0);
    EXPECT_EQ(list->noticeStr().value_or(""), "1");
    auto event = std::dynamic_pointer_cast<EventDetailController>(
        topAfter([&] { home->myTableView()->tapRow(IndexPath(5, 0)); }));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->event_id(), 41);
    list =
        std::dynamic_pointer_cast<GoodsListController>(topAfter([&] { home->myTableView()->tapRow(IndexPath(6, 0)); }));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type(), 2);
    auto web = std::dynamic_pointer_cast<MyWebViewController2>(
        topAfter([&] { home->myTableView()->tapRow(IndexPath(8, 0)); }));
    ASSERT_TRUE(web);
    // The web pages are built on the server's domain with the session id; search also appends the
    // current city id 1.
    EXPECT_EQ(web->url(), base + "/html/1/tuan/index.html?sess_id=" + session);
    EXPECT_EQ(web->titleStr(), "团购列表");
    web = std::dynamic_pointer_cast<MyWebViewController2>(
        topAfter([&] { home->searchBtn()->sendActions(ControlEvent::TouchUpInside); }));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url(), base + "/html/search/index.html?sess_id=" + session + "&city_id=1");
    EXPECT_EQ(web->titleStr(), "搜索");
    EXPECT_TRUE(std::dynamic_pointer_cast<MyZBarController>(topAfter([&] { home->scanAction(); })));
    nav->popToRootViewControllerAnimated(false);
}

TEST_F(HomeJobsTest, CityButtonOpensThePickerWhoseChoiceReloadsThePage) {
    std::vector<City> list = cities();
    // Pinyin lets the picker order cities by their first letter, so 昆山 (K) comes before 苏州 (S) in
    // row (0, 0).
    list[0].setPy(std::string("suzhou"));
    list[1].setPy(std::string("kunshan"));
    app().sysCfg().setCity_list(list);
    app().setCurCityID(1);
    open();
    answered(1);
    home->currCityBtn()->sendActions(ControlEvent::TouchUpInside);
    auto picker = std::dynamic_pointer_cast<MyCityListController>(nav->topViewController());
    ASSERT_TRUE(picker);
    const std::size_t before = server.requestCount();
    // Picking a city pops back to the home page, applies the city to the app and label, and sends
    // the next request as an index for the new city.
    picker->myTableView()->tapRow(IndexPath(0, 0));  // K: 昆山
    EXPECT_EQ(nav->topViewController(), std::static_pointer_cast<ViewController>(home));
    EXPECT_EQ(app().curCityID(), 2);
    EXPECT_EQ(home->currCityLabel()->text(), "昆山");
    EXPECT_EQ(app().the_last_time_ity().value_or(""), "昆山");
    answered(before + 1);
    EXPECT_EQ(server.request(before).ctl, "index");
}

}  // namespace
}  // namespace norvi

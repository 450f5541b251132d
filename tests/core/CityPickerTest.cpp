/*
 * Tests the city grouping in HandleCityData and the two city pickers: the sectioned
 * MyCityListController and the grid CityListController. The CityPickerTest fixture resets the
 * shared LocationService and ReverseGeocoder around each test, starts at current city 1, and
 * pushes a picker over a root screen with a Told delegate that counts changeCity calls. Cities
 * come from the GlobalVariables config. locate simulates a position whose geocoder answer only
 * arrives once the main run loop is drained, so tests read the picker's button, title and the
 * global city fields after that. A choice ends with the picker popping back to the root, which
 * backAtRoot checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CityListController.h"
#include "core/CityLocator.h"
#include "core/GlobalVariables.h"
#include "core/HandleCityData.h"
#include "core/MyCityListController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "support/AppFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

// Name and pinyin are optional, so tests can pass a missing value as well as an empty string.
City city(int id, std::optional<std::string> name, std::optional<std::string> py = std::nullopt) {
    City c;
    c.setCity_id(id);
    c.setName(std::move(name));
    c.setPy(std::move(py));
    return c;
}

// "城3"
std::string numbered(const char* prefix, int i) {
    std::string text = prefix;
    text += std::to_string(i);
    return text;
}

// "B:北京|S:上海,苏州"
std::string grouped(const std::vector<std::string>& letters, const std::vector<std::vector<City>>& groups) {
    // Renders the handler's output as one string so each case compares against a single
    // expectation. Sections are joined by "|", names within a section by ",", and a missing name
    // prints as "?". A letter with no group still prints its "X:" prefix, so a size mismatch also
    // shows up in the string.
    std::string out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i) out += "|";
        out += letters[i];
        out += ":";
        if (i >= groups.size()) continue;
        for (std::size_t j = 0; j < groups[i].size(); ++j) {
            if (j) out += ",";
            out += groups[i][j].name().value_or("?");
        }
    }
    return out;
}

TEST(HandleCityDataTest, GroupsByFirstPinyinLetterInLocaleOrder) {
    struct Case {
        const char* what;
        std::vector<City> cities;
        const char* expected;
    };
    // Cities are listed in server order; the expected string gives the section order and the order
    // within each section.
    const std::vector<Case> cases = {
        {"mixed case",
         {city(1, "上海", "shanghai"), city(2, "苏州", "Suzhou"), city(3, "北京", "beijing")},
         "B:北京|S:上海,苏州"},
        {"case never splits a letter",
         {city(1, "蚌埠", "BENGBU"), city(2, "保定", "baoding"), city(3, "北京", "Beijing"),
          city(4, "沈阳", "shenyang")},
         "B:保定,北京,蚌埠|S:沈阳"},
        {"tone marks count as the plain letter", {city(1, "澳门", "aomen"), city(2, "安庆", "ānqìng")}, "A:安庆,澳门"},
        {"digits before letters", {city(1, "鞍山", "anshan"), city(2, "一号", "1hao")}, "1:一号|A:鞍山"},
        {"no or empty pinyin last, in server order",
         {city(1, "无", std::nullopt), city(2, "空", ""), city(3, "鞍山", "anshan")},
         "A:鞍山|#:无,空"},
        {"other scripts after Latin", {city(1, "北京", "北京"), city(2, "珠海", "zhuhai")}, "Z:珠海|北:北京"},
        {"equal pinyin keeps server order",
         {city(1, "苏州一", "suzhou"), city(2, "苏州二", "suzhou")},
         "S:苏州一,苏州二"},
        {"empty list", {}, ""},
    };
    for (const auto& c : cases) {
        // A fresh handler for each case, so sectionHeadsKeys reflects only this case's result.
        HandleCityData handler;
        auto [letters, groups] = handler.cityDataDidHandled(c.cities);
        EXPECT_EQ(grouped(letters, groups), c.expected) << c.what;
        EXPECT_EQ(letters.size(), groups.size()) << c.what;
        // The handler keeps the same letters it returned, for later use as section titles.
        EXPECT_EQ(handler.sectionHeadsKeys(), letters) << c.what;
    }
}

// Serves as delegate for both picker kinds. changes counts changeCity calls so tests can tell
// whether a choice was reported.
struct Told : MyCityListDelegate, CityListDelegate {
    int changes = 0;
    void changeCity() override { ++changes; }
};

class CityPickerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Location and geocoder are singletons, so they are reset both before and after each test;
        // otherwise simulated positions, canned answers and request logs would carry into the next
        // test.
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
        // City 1 is the baseline current city that the choice tests compare against.
        app().setCurCityID(1);
    }
    void TearDown() override {
        AppFixture::TearDown();
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
    }

    static GlobalVariables& app() { return GlobalVariables::sharedInstance(); }
    static void setCities(std::vector<City> cities) { app().sysCfg().setCity_list(std::move(cities)); }

    // The picker pushed on a navigation stack over a plain root screen, with the test as its delegate.
    template <typename Picker>
    std::shared_ptr<Picker> open() {
        // Each call replaces nav_ with a new stack, so backAtRoot only looks at the latest
        // picker's stack.
        nav_ = showInNavigation(std::make_shared<ViewController>());
        auto picker = std::make_shared<Picker>();
        // told_ is shared by every picker opened in a test, so its count accumulates unless a test
        // resets it.
        picker->setDelegate(told_);
        nav_->pushViewController(picker, false);
        return picker;
    }
    bool backAtRoot() const { return nav_->viewControllers().size() == 1; }

    // The phone is at (lat, lng) and the geocoder names this place.
    static void locate(const std::string& district, const std::string& cityName, double lat = 31.3, double lng = 120.6,
                       const std::string& address = "江苏省某地") {
        // Every later geocoder request gets this address, with cityName and district as the
        // components the picker matches against.
        ReverseGeocoder::shared().setDefaultAnswer(address,
                                                   AddressComponent{"江苏省", cityName, district, "前进路", "8号"});
        LocationService::shared().simulateLocation(lat, lng);
        // Positions and geocoder answers are posted to the main run loop and take effect only once
        // it is drained.
        RunLoop::main().drainPosted();
    }

    std::shared_ptr<NavigationController> nav_;
    std::shared_ptr<Told> told_ = std::make_shared<Told>();
};

// Asks the data source directly for each row's cell, so it reads every row's text without
// scrolling the table.
std::vector<std::string> rowTexts(TableView& table, int section) {
    std::vector<std::string> out;
    auto ds = table.dataSource();
    for (int r = 0; r < ds->numberOfRowsInSection(table, section); ++r)
        out.push_back(ds->cellForRowAtIndexPath(table, IndexPath(section, r))->textLabel()->text());
    return out;
}

TEST_F(CityPickerTest, ListShowsLetterSectionsIndexAndLocateButton) {
    setCities({city(1, "上海", "shanghai"), city(2, "苏州", "Suzhou"), city(3, "北京", "beijing")});
    auto picker = open<MyCityListController>();
    // The title ends with the name of current city 1.
    EXPECT_EQ(picker->navigationItem().title(), "当前城市 - 上海");

    auto& table = *picker->myTableView();
    EXPECT_EQ(table.frame(), Rect(0, 100, 320, 548 - 144));
    EXPECT_EQ(table.sectionIndexColor(), Color(0.988, 0.435, 0.0275));
    ASSERT_EQ(table.numberOfSections(), 2);
    // Section 1 is "S" because "B" (beijing) sorts first; "Suzhou" joins "shanghai" regardless of
    // case.
    EXPECT_EQ(table.dataSource()->titleForHeaderInSection(table, 1), "S");
    EXPECT_EQ(table.dataSource()->sectionIndexTitlesForTableView(table), (std::vector<std::string>{"B", "S"}));
    // Within a section, rows keep server order.
    EXPECT_EQ(rowTexts(table, 1), (std::vector<std::string>{"上海", "苏州"}));

    EXPECT_EQ(picker->searchBar()->placeholder(), "输入城市名或拼音");
    EXPECT_FALSE(picker->searchBar()->showsCancelButton());
    EXPECT_EQ(picker->locationCityBtn()->frame(), Rect(10, 55, 300, 35));
    // Until an answer arrives, the button shows its waiting title.
    EXPECT_EQ(picker->locationCityBtn()->currentTitle(), "定位城市：定位中...");
}

TEST_F(CityPickerTest, EmptyOrMissingCityListShowsNothingAndSearchFindsNothing) {
    // A null list and an empty list go through the same checks.
    for (bool missing : {true, false}) {
        if (missing)
            app().sysCfg().setCity_list(std::nullopt);
        else
            setCities({});
        auto picker = open<MyCityListController>();
        auto& table = *picker->myTableView();
        EXPECT_EQ(table.numberOfSections(), 0);
        EXPECT_EQ(picker->navigationItem().title(), "当前城市 - ");
        // Typing into a picker with no cities gives no result rows.
        picker->searchBar()->type("a");
        EXPECT_EQ(table.numberOfRowsInSection(0), 0);
        // Even a successful location cannot match an empty list, so no located city name is
        // stored.
        locate("昆山市", "苏州市");
        EXPECT_FALSE(app().locateCityName());
    }
}

TEST_F(CityPickerTest, SearchMatchesNameOrFullPinyinSubstringInServerOrder) {
    setCities({city(1, "南京", "nanjing"), city(2, "北京", "beijing"), city(3, "苏州", "suzhou")});
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"jing", {"南京", "北京"}},  // server order, not pinyin order
        {"BEI", {"北京"}},
        {"bj", {}},  // initials are not a substring of the pinyin
        {"苏", {"苏州"}},
    };
    auto picker = open<MyCityListController>();
    auto& bar = *picker->searchBar();
    auto& table = *picker->myTableView();
    // setText("") clears the previous query without typing, then type enters the new text; every
    // search shows one section with no header.
    for (const auto& c : cases) {
        bar.setText("");
        bar.type(c.text);
        EXPECT_TRUE(picker->isSearch()) << c.text;
        ASSERT_EQ(table.numberOfSections(), 1) << c.text;
        EXPECT_FALSE(table.dataSource()->titleForHeaderInSection(table, 0)) << c.text;
        EXPECT_EQ(rowTexts(table, 0), c.found) << c.text;
    }
    // Typing leaves the cancel button shown.
    EXPECT_TRUE(bar.showsCancelButton());
}

TEST_F(CityPickerTest, ClearingCancellingAndScrollingEndSearchAsAPersonExpects) {
    std::vector<City> many;
    // Cities c1 to c30 plus beijing give two sections, B and C, and enough rows that an index tap
    // on C moves the offset.
    for (int i = 1; i <= 30; ++i) many.push_back(city(i, numbered("城", i), numbered("c", i)));
    many.push_back(city(31, "北京", "beijing"));
    setCities(many);
    auto picker = open<MyCityListController>();
    auto& bar = *picker->searchBar();
    auto& table = *picker->myTableView();

    // Clearing the text: letter sections again, cancel hidden, keyboard still up.
    bar.type("bei");
    // Three deletions empty "bei", which ends the search.
    bar.deleteBackward();
    bar.deleteBackward();
    bar.deleteBackward();
    EXPECT_FALSE(picker->isSearch());
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_FALSE(bar.showsCancelButton());
    EXPECT_TRUE(bar.isFirstResponder());
    EXPECT_TRUE(Keyboard::isShown());

    // An index tap while searching goes nowhere (the results have one section only).
    bar.type("c");
    table.setContentOffset(Point(0, 0));
    // The data source still maps "C" to a section in range, so the unchanged offset after the tap
    // shows that the picker itself ignores index taps while searching.
    EXPECT_LT(table.dataSource()->sectionForSectionIndexTitle(table, "C", 1), table.numberOfSections());
    table.tapSectionIndex(1);
    EXPECT_EQ(table.contentOffset().y, 0);
    EXPECT_TRUE(bar.isFirstResponder());

    // Cancel (shown again when editing begins anew): text emptied, keyboard down, sections back.
    EXPECT_FALSE(bar.showsCancelButton());
    // Resigning and focusing again begins editing anew, which brings back the cancel button so it
    // can be tapped.
    bar.resignFirstResponder();
    bar.becomeFirstResponder();
    bar.tapCancel();
    EXPECT_FALSE(picker->isSearch());
    EXPECT_EQ(bar.text(), "");
    EXPECT_FALSE(bar.showsCancelButton());
    EXPECT_FALSE(bar.isFirstResponder());
    EXPECT_EQ(table.numberOfSections(), 2);
    table.tapSectionIndex(1);
    EXPECT_GT(table.contentOffset().y, 0) << "the index goes to its section when not searching";

    // Scrolling while editing closes the keyboard; with no text the cancel button goes too.
    table.setContentOffset(Point(0, 0));
    bar.becomeFirstResponder();
    EXPECT_TRUE(bar.showsCancelButton());
    // An offset of 40 stands in for a user scroll while the bar is focused.
    table.setContentOffset(Point(0, 40));
    EXPECT_FALSE(bar.isFirstResponder());
    EXPECT_FALSE(bar.showsCancelButton());
}

TEST_F(CityPickerTest, ChoosingARowChangesCityOnlyWhenItIsANewRealCity) {
    struct Case {
        const char* what;
        int row;  // in section S: 上海 (id 1, current), 苏州 (id 2), 宿迁 (id 0)
        bool changes;
        int cityAfter;
    };
    const std::vector<Case> cases = {
        {"another city", 2, true, 2},
        {"the current city", 0, false, 1},
        {"a city without id", 1, false, 1},
    };
    for (const auto& c : cases) {
        // The list and flags are reset for each case, because a change in one case would otherwise
        // carry into the next.
        setCities({city(1, "上海", "shanghai"), city(2, "苏州", "suzhou"), city(0, "宿迁", "suqian")});
        app().setCurCityID(1);
        app().setIsCityChanged2(false);
        app().setIsCityChanged3(false);
        told_->changes = 0;
        auto picker = open<MyCityListController>();
        // Section 0 is S, the only section. A row whose city id is 0 is never applied, and neither
        // is the current city.
        picker->myTableView()->tapRow(IndexPath(0, c.row));
        EXPECT_EQ(app().curCityID(), c.cityAfter) << c.what;
        EXPECT_EQ(app().isCityChanged2(), c.changes) << c.what;
        EXPECT_EQ(app().isCityChanged3(), c.changes) << c.what;
        EXPECT_EQ(told_->changes, c.changes ? 1 : 0) << c.what;
        // The picker pops in every case, even when nothing changed.
        EXPECT_TRUE(backAtRoot()) << c.what;
    }
    // A search result is chosen from the results, not from the sections.
    setCities({city(1, "上海", "shanghai"), city(2, "苏州", "suzhou"), city(3, "北京", "beijing")});
    auto picker = open<MyCityListController>();
    // "su" matches only suzhou, so result row 0 is id 2, whereas row 0 of section S would be the
    // current city, id 1.
    picker->searchBar()->type("su");
    picker->myTableView()->tapRow(IndexPath(0, 0));
    EXPECT_EQ(app().curCityID(), 2);
}

TEST_F(CityPickerTest, LocatingFindsTheDistrictsCityBeforeTheCityAndOffersIt) {
    struct Case {
        std::vector<City> cities;
        const char* located;
        int id;
    };
    const std::vector<Case> cases = {
        {{city(1, "苏州", "suzhou"), city(2, "昆山", "kunshan")}, "昆山", 2},
        {{city(1, "上海", "shanghai"), city(3, "苏州", "suzhou")}, "苏州", 3},
        // A city without a name never matches (it would begin every text).
        {{city(9, "", "x"), city(1, "上海", "shanghai"), city(3, "苏州", "suzhou")}, "苏州", 3},
    };
    for (const auto& c : cases) {
        setCities(c.cities);
        app().setLocateCityName(std::nullopt);
        app().setCurCityID(1);
        app().setIsCityChanged3(false);
        told_->changes = 0;
        auto picker = open<MyCityListController>();
        locate("昆山市", "苏州市");
        EXPECT_EQ(app().locateCityName(), c.located);
        EXPECT_EQ(picker->locationCityBtn()->currentTitle(), std::string("定位城市：") + c.located);
        // isFinishLocate is false after a matched answer; the failure tests below expect it true.
        EXPECT_FALSE(picker->isFinishLocate());
        EXPECT_EQ(picker->l_district_name(), "昆山市");

        // The tap applies the located city, raises isCityChanged3, reports one change and pops.
        picker->locationCityBtn()->tap();
        EXPECT_EQ(app().curCityID(), c.id);
        EXPECT_TRUE(app().isCityChanged3());
        EXPECT_EQ(told_->changes, 1);
        EXPECT_TRUE(backAtRoot());
    }
    // The phone's position and the address are kept; the geocoder was asked for the stored point.
    EXPECT_EQ(app().latitude(), 31.3f);
    EXPECT_EQ(app().longitude(), 120.6f);
    EXPECT_EQ(app().locateName(), "昆山市前进路8号");
    EXPECT_EQ(ReverseGeocoder::shared().requests().back().latitude, static_cast<double>(31.3f));
}

TEST_F(CityPickerTest, MatchingRunsOnceButLaterAnswersStillUpdateTheAddress) {
    setCities({city(1, "苏州", "suzhou"), city(2, "昆山", "kunshan")});
    auto picker = open<MyCityListController>();
    // 吴中区 matches no listed name, so the city 苏州市 gives 苏州. The later 昆山市 answer would match 昆山,
    // but matching has already run.
    locate("吴中区", "苏州市");
    EXPECT_EQ(app().locateCityName(), "苏州");
    // Clears the previous answer and request log; locate then sets a new answer.
    ReverseGeocoder::shared().resetForTesting();
    locate("昆山市", "苏州市", 31.4, 120.9);
    EXPECT_EQ(app().locateCityName(), "苏州");
    EXPECT_EQ(app().locateName(), "昆山市前进路8号");
    EXPECT_EQ(picker->l_district_name(), "昆山市");

    // A position with a zero coordinate is asked as (0, 0).
    LocationService::shared().simulateLocation(31.4, 0);
    RunLoop::main().drainPosted();
    EXPECT_EQ(ReverseGeocoder::shared().requests().back().latitude, 0);
}

TEST_F(CityPickerTest, FailedOrUnmatchedLocatingKeepsTheCurrentCity) {
    setCities({city(1, "上海", "shanghai"), city(2, "苏州", "suzhou")});

    // No answer: the title stays, and a tap asks the user to wait.
    ReverseGeocoder::shared().setFailure(4);
    auto picker = open<MyCityListController>();
    LocationService::shared().simulateLocation(31.3, 120.6);
    LocationService::shared().simulateHeading(90);
    RunLoop::main().drainPosted();
    // One request for the position and one for the heading change.
    EXPECT_EQ(ReverseGeocoder::shared().requests().size(), 2u) << "a heading change locates too";
    EXPECT_TRUE(picker->isFinishLocate());
    EXPECT_EQ(picker->locationCityBtn()->currentTitle(), "定位城市：定位中...");
    picker->locationCityBtn()->tap();
    // With no located name, a tap shows an alert and stays on the picker.
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message(), "定位中...");
    EXPECT_FALSE(backAtRoot());
    AlertView::dismissAllForTesting();

    // An answer with an empty address is no answer.
    ReverseGeocoder::shared().setFailure(std::nullopt);
    locate("昆山市", "苏州市", 31.3, 120.6, "");
    EXPECT_TRUE(picker->isFinishLocate());

    // A place not in the list: a note, nothing changes.
    locate("海淀区", "北京市");
    // A real answer whose district and city match no listed name clears isFinishLocate but stores
    // no located name.
    EXPECT_FALSE(picker->isFinishLocate());
    EXPECT_FALSE(app().locateCityName());
    app().setLocateCityName("北京");  // located by the home page
    picker->locationCityBtn()->tap();
    // A located name missing from the list shows a HUD on the picker's view; the city, the flags
    // and the delegate are left alone.
    auto hud = ProgressHUD::HUDForView(picker->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "暂未开通该城市");
    EXPECT_EQ(app().curCityID(), 1);
    EXPECT_FALSE(app().isCityChanged2());
    EXPECT_EQ(told_->changes, 0);
    EXPECT_FALSE(backAtRoot());
    // The HUD is gone after two seconds of test time.
    advance(2);
    EXPECT_FALSE(ProgressHUD::HUDForView(picker->view()));
}

TEST_F(CityPickerTest, LocatedNameListedTwiceChangesTheCityOnce) {
    // Two entries are named 苏州; the first in list order, id 5, is applied, and changeCity is
    // called once.
    setCities({city(1, "上海", "shanghai"), city(5, "苏州", "suzhou"), city(6, "苏州", "suzhou")});
    app().setLocateCityName("苏州");
    auto picker = open<MyCityListController>();
    picker->locationCityBtn()->tap();
    EXPECT_EQ(app().curCityID(), 5);
    EXPECT_EQ(told_->changes, 1);
    EXPECT_TRUE(backAtRoot());

    // Unlike a row, the located city applies even when it is current already.
    app().setIsCityChanged2(false);
    // This new picker opens with 5 already current, yet the tap still raises the flag and reports
    // a second change.
    picker = open<MyCityListController>();
    picker->locationCityBtn()->tap();
    EXPECT_TRUE(app().isCityChanged2());
    EXPECT_EQ(told_->changes, 2);
}

TEST_F(CityPickerTest, LocatingLastsTwentySecondsPerVisitAndLeavesTheHomePagesLocatingOn) {
    setCities({city(1, "上海", "shanghai")});
    auto& service = LocationService::shared();
    auto picker = open<MyCityListController>();
    EXPECT_TRUE(service.isUpdatingLocation());
    // Timeline: updates start at 0 and stop when the picker is covered at 15 s. Showing it again
    // at 16 s starts a fresh 20 s window ending at 36 s, so updates are still running at 26 s and
    // stopped at 36 s.
    advance(15);
    nav_->pushViewController(std::make_shared<ViewController>(), false);  // the picker disappears
    EXPECT_FALSE(service.isUpdatingLocation());
    EXPECT_EQ(service.observerCount(), 0u);
    advance(1);
    nav_->popViewControllerAnimated(false);  // and comes back at 16 s
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(10);
    EXPECT_TRUE(service.isUpdatingLocation()) << "the first visit's stop must not end the second visit";
    advance(10);
    EXPECT_FALSE(service.isUpdatingLocation());
    EXPECT_EQ(service.observerCount(), 0u);

    // The home page keeps the service running: a picker leaves it so.
    nav_->popToRootViewControllerAnimated(false);
    // The service is running before the picker opens; after the picker's 20 s both location and
    // heading updates continue, so the picker stops only what it started.
    service.start();
    open<MyCityListController>();
    advance(20);
    EXPECT_TRUE(service.isUpdatingLocation());
    EXPECT_TRUE(service.isUpdatingHeading());
}

TEST_F(CityPickerTest, LeavingDropsGeocodingAnswersNotYetDelivered) {
    setCities({city(1, "上海", "shanghai"), city(2, "苏州", "suzhou")});
    auto picker = open<MyCityListController>();
    ReverseGeocoder::shared().setDefaultAnswer("x", AddressComponent{"", "苏州市", "吴中区", "", ""});
    LocationService::shared().simulateLocation(31.3, 120.6);
    // runOnce(0) delivers the position and triggers one geocoder request, but not the answer.
    RunLoop::main().runOnce(0);  // the position arrives; the answer is still on its way
    ASSERT_EQ(ReverseGeocoder::shared().requests().size(), 1u);
    nav_->popToRootViewControllerAnimated(false);
    // The answer posted after the pop is dropped: no located name, and isFinishLocate stays true.
    RunLoop::main().drainPosted();
    EXPECT_FALSE(app().locateCityName());
    EXPECT_TRUE(picker->isFinishLocate());
}

TEST_F(CityPickerTest, GridLaysCitiesThreeToARow) {
    std::vector<City> seven;
    for (int i = 1; i <= 7; ++i) seven.push_back(city(i, numbered("城", i)));
    setCities(seven);
    auto picker = open<CityListController>();
    EXPECT_EQ(picker->navigationItem().title(), "当前城市 - 城1");
    // The scroll view sits below the navigation bar; the locate button and the "选择城市" label sit
    // above the grid.
    EXPECT_EQ(picker->myScrollView()->frame(), Rect(0, 0, 320, 548 - 40));
    EXPECT_EQ(picker->locationCityBtn()->frame(), Rect(15, 20, 290, 40));
    EXPECT_TRUE(findLabel(picker->view(), "选择城市"));
    // Three rows 43 apart start at y 110, so the last row is at 196 and cityViewY is 196 + 40 =
    // 236. The content height of 256 is 236 plus 20.
    EXPECT_DOUBLE_EQ(picker->cityViewY(), 110 + 2 * 43 + 40);
    EXPECT_DOUBLE_EQ(picker->myScrollView()->contentSize().height, 256);

    // Each button is (320 - 36) / 3 ≈ 94.67 wide with a 3-point gap, so columns start at 15,
    // 112.67 and 210.33.
    const double w = (320 - 36) / 3.0;
    const std::vector<Point> expected = {{15, 110}, {15 + w + 3, 110}, {15 + 2 * (w + 3), 110},
                                         {15, 153}, {15 + w + 3, 153}, {15 + 2 * (w + 3), 153},
                                         {15, 196}};
    for (int i = 0; i < 7; ++i) {
        auto button = findButton(picker->view(), numbered("城", i + 1));
        ASSERT_TRUE(button) << i;
        // A button's tag is its index in the city list.
        EXPECT_EQ(button->tag(), i);
        EXPECT_DOUBLE_EQ(button->frame().minX(), expected[static_cast<std::size_t>(i)].x) << i;
        EXPECT_DOUBLE_EQ(button->frame().minY(), expected[static_cast<std::size_t>(i)].y) << i;
        EXPECT_DOUBLE_EQ(button->frame().width(), w);
    }
    EXPECT_NEAR(w, 94.67, 0.01);

    // An empty list: one row's height below the label.
    setCities({});
    // With no cities the content height is 170, which is 110 + 40 + 20.
    EXPECT_DOUBLE_EQ(open<CityListController>()->myScrollView()->contentSize().height, 170);
}

TEST_F(CityPickerTest, GridChoiceRaisesOnlyTheGroupBuyTabsFlag) {
    setCities({city(1, "上海"), city(2, "苏州"), city(0, "宿迁")});
    // The cities are tapped in turn: 上海 is current, 宿迁 has id 0 and 苏州 is new. Only the last
    // changes the city to 2 and calls changeCity once.
    for (const char* name : {"上海", "宿迁", "苏州"}) {
        auto picker = open<CityListController>();
        findButton(picker->view(), name)->tap();
        EXPECT_TRUE(backAtRoot()) << name;
    }
    EXPECT_EQ(app().curCityID(), 2);
    EXPECT_EQ(told_->changes, 1) << "only the new, real city is a change";
    // The grid raises isCityChanged2 but never isCityChanged3, unlike the list picker.
    EXPECT_TRUE(app().isCityChanged2());
    EXPECT_FALSE(app().isCityChanged3());

    // The located city: the same single flag, even for the current city.
    app().setIsCityChanged2(false);
    auto picker = open<CityListController>();
    // 吴中区 matches no listed name, so the city name 苏州市 gives 苏州.
    locate("吴中区", "苏州市");
    EXPECT_EQ(picker->locationCityBtn()->currentTitle(), "定位城市：苏州");
    picker->locationCityBtn()->tap();
    EXPECT_TRUE(app().isCityChanged2());
    EXPECT_FALSE(app().isCityChanged3());
    EXPECT_EQ(told_->changes, 2);
    EXPECT_TRUE(backAtRoot());
}

}  // namespace
}  // namespace norvi

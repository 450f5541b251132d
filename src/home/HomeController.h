#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/MyCityListController.h"
#include "home/HomeHost.h"
#include "home/HomeRequests.h"
#include "home/HomeState.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Advs;
class Button;
class CarouflowView3;
class HomeAdvertArea;
class HomeCityBar;
class HomeSections;
class HomeSectionViews;
class ImageView;
class Label;
class LoomImageView;
class ScrollView;
class StartPageSaver;
class TableView;
class TableViewCell;
class View;
struct ReverseGeocodeResult;

// The home page, root of the shell's home tab. One `index` request fills all of its sections; the first
// load of a run follows it with the upgrade check (`version`) and then `init`, every later refresh with
// `init` alone. It also keeps the phone's location in the application state, offers once to switch to the
// located city, shows the current city in its bar and saves the start pages of each `init` reply.
//
// The page owns one HomeState (the replies' lists, the advert area, the topic block's height) and composes the
// parts that have a concern of their own: its requests and the order they go in (HomeRequests, which hands the
// page each accepted reply), its sections on a SectionTable (HomeSections: they read the state, are the
// delegates of their rows and ask the page, their HomeHost, to open what a tap leads to), the city at the left
// of its bar with the location behind it (HomeCityBar) and the advert area (HomeAdvertArea). The table methods
// below answer as the table's data source does, for callers that ask the page.
class HomeController : public ViewController,
                       public HomeRequestsDelegate,
                       public HomeHost,
                       public ScrollViewDelegate,
                       public AlertViewDelegate,
                       public MyCityListDelegate {
public:
    static constexpr int kSectionCount = 13;

    HomeController();
    ~HomeController() override;
    std::string className() const override { return "HomeController"; }

    const std::shared_ptr<ViewController>& adController() const { return adController_; }
    void setAdController(std::shared_ptr<ViewController> vc) { adController_ = std::move(vc); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Requests: the refresh header starts them; HomeRequests sends them in turn.
    void setupRefresh();
    void headerRereshing();
    void loadNetData();   // index
    void loadNetData3();  // version
    void loadNetData4();  // init

    // Countdown of the coming deals, city view and taps outside the rows' own tiles.
    void handleTimer();
    void setCityViewFrame();
    void jumpAd();
    void mySearchAction();
    void scanAction();
    void seleCurrCityAction();
    void goYhNoticeList();
    void goMerchantList();

    // HomeHost: what the sections ask of the page.
    void didSelect(const Advs& link) override;
    void openScreen(const std::shared_ptr<ViewController>& screen) override;
    void topicMeasured(float height) override;
    void reloadRows() override;

    // City and location.
    void initBarView();
    void reverseGeoCodeResult();
    void changeCity() override;
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    // Table: what the section table answers the table view.
    int numberOfSectionsInTableView(TableView&) { return kSectionCount; }
    int numberOfRowsInSection(TableView& table, int section);
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip);
    std::optional<double> heightForRowAtIndexPath(TableView& table, const IndexPath& ip);
    std::optional<double> heightForHeaderInSection(TableView& table, int section);
    std::optional<double> heightForFooterInSection(TableView& table, int section);
    std::shared_ptr<View> viewForHeaderInSection(TableView& table, int section);
    std::shared_ptr<View> viewForFooterInSection(TableView& table, int section);
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& ip);
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // What the replies set and the rows read.
    const HomeState& state() const { return *state_; }
    const std::vector<std::shared_ptr<Advs>>& advsList() const;
    const std::vector<std::shared_ptr<Advs>>& advImgUrlArray() const;
    std::vector<std::shared_ptr<LoomImageView>>& advImgArray();
    std::int32_t yhNoticeTime() const { return yhNoticeTime_; }
    const std::vector<std::shared_ptr<Advs>>& startPageArray() const { return startPageArray_; }
    // The sections (0 to 4) whose cell is still to be filled from the last index reply; a section that
    // fills its cell drops out.
    const std::set<int>& refreshStateDict() const;
    bool isRefresh() const { return requests_->isRefresh(); }
    float advMaxHeight() const;
    void setAdvMaxHeight(float v);
    float maxHValue() const;
    std::int32_t indexTag() const;
    bool isFinishLocate() const;
    std::int32_t l_id() const;

    // Views and parts.
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<View>& leftBarView() const;
    const std::shared_ptr<Button>& currCityBtn() const;
    const std::shared_ptr<Label>& currCityLabel() const;
    const std::shared_ptr<ImageView>& currCityArrowImg() const;
    const std::shared_ptr<Button>& searchBtn() const { return searchBtn_; }
    const std::shared_ptr<LoomImageView>& advImageView() const;
    const std::shared_ptr<CarouflowView3>& carouflowView() const;
    const HomeSectionViews& sectionViews() const;
    const std::shared_ptr<Timer>& yhNoticeTimer() const { return yhNoticeTimer_; }
    const std::shared_ptr<AlertView>& locateAlert() const;
    const std::shared_ptr<AlertView>& upgradeAlert() const { return upgradeAlert_; }
    const std::shared_ptr<StartPageSaver>& storeImgThread() const { return storeImgThread_; }
    HomeAdvertArea& advertArea() { return *state_->advertArea; }
    // The sections; nothing before the page has loaded its view.
    const HomeSections* sections() const { return sections_.get(); }

private:
    // HomeRequestsDelegate: the replies' lists, the countdown, the upgrade prompt, the city and start pages.
    void indexWillLoad() override;
    void applyIndex(const nlohmann::json& reply) override;
    void applyVersion(const nlohmann::json& reply) override;
    void applyInit(const nlohmann::json& reply) override;
    void requestEnded() override;
    HomeRequests& requests();
    void restartCountdown();
    void saveStartPages();
    void openUrl(const std::string& url);
    void buildBarButtons();

    std::shared_ptr<ViewController> adController_;
    std::shared_ptr<HomeRequests> requests_;
    std::shared_ptr<HomeState> state_;
    std::int32_t yhNoticeTime_ = 0;
    std::vector<std::shared_ptr<Advs>> startPageArray_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<Button> searchBtn_;
    std::shared_ptr<HomeCityBar> cityBar_;
    std::unique_ptr<HomeSections> sections_;
    std::shared_ptr<Timer> yhNoticeTimer_;
    std::shared_ptr<AlertView> upgradeAlert_;
    std::shared_ptr<StartPageSaver> storeImgThread_;
    DelayedCall adJump_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/MyCityListController.h"
#include "home/HomeCatesCell.h"
#include "home/HomeMerchantCell.h"
#include "home/HomeMyTuanCell.h"
#include "home/HomeMyYouhuiCell.h"
#include "home/HomeYhNoticeCell.h"
#include "home/HomeZtCell.h"
#include "platform/foundation/Timer.h"
#include "platform/services/LocationService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"

namespace norvi {

class Advs;
class Button;
class GlobalVariables;
class HomeEvent;
class HomeSectionViews;
class HomeSupplier;
class HomeYhNotice;
class HomeYouhui;
class ImageView;
class Label;
class NetworkManager;
class StartPageSaver;
class TableView;
class TuanGoods;
class View;
struct ReverseGeocodeResult;

// The home page, root of the shell's home tab. One `index` request fills all of its sections; the first
// load of a run follows it with the upgrade check (`version`) and then `init`, every later refresh with
// `init` alone. It also keeps the phone's location in the application state, offers once to switch to the
// located city, shows the current city in its bar and saves the start pages of each `init` reply.
class HomeController : public ViewController,
                       public HttpDelegate,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public LocationObserver,
                       public AlertViewDelegate,
                       public MyCityListDelegate,
                       public HomeCatesCellDelegate,
                       public HomeYhNoticeCellDelegate,
                       public HomeMerchantCellDelegate,
                       public HomeMyTuanCellDelegate,
                       public HomeMyYouhuiCellDelegate,
                       public HomeZtCellDelegate,
                       public CarouflowView3Delegate,
                       public LoomImageViewDelegate {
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

    // Requests.
    void setupRefresh();
    void headerRereshing();
    void loadNetData();   // index
    void loadNetData3();  // version
    void loadNetData4();  // init
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // Countdown of the coming deals, city view and taps outside the rows' own tiles.
    void handleTimer();
    void setCityViewFrame();
    void didSelect(const Advs& link);
    void jumpAd();
    void mySearchAction();
    void scanAction();
    void seleCurrCityAction();
    void goYhNoticeList();
    void goMerchantList();
    void viewAllAction(int section);

    // Tiles of the rows, the topic block and the advert carousel. Positions come as decimal text; one
    // that is no number or lies outside its list opens nothing.
    void catesOnClickAtion(const std::string& index) override;
    void goYhNoticeDetails(const std::string& index) override;
    void goMerchantDetails(const std::string& index) override;
    void goGoodsDetails(const std::string& index, const std::string& typeStr) override;
    void goYouhuiDetails(const std::string& index) override;
    void refreshTableView(const std::string& height) override;
    void goDetail(const std::string& typeText, const std::string& detailId) override;
    void goWebView(const std::string& url) override;
    void carouflowView(CarouflowView3& view, std::int64_t index) override;
    // An advert picture has come: the advert area is measured again.
    void imageViewLoadedImage(LoomImageView& view) override;

    // City and location.
    void initBarView();
    void reverseGeoCodeResult();
    void changeCity() override;
    void didUpdateUserLocation(const Coordinate& c) override;
    void didUpdateUserHeading(const Coordinate& c, double headingDegrees) override;
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    // Table.
    int numberOfSectionsInTableView(TableView&) override { return kSectionCount; }
    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override;
    std::optional<double> heightForHeaderInSection(TableView&, int section) override;
    std::optional<double> heightForFooterInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForFooterInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // The lists of the last `index` reply and the state the rows read.
    const std::vector<std::shared_ptr<Advs>>& advsList() const { return advsList_; }
    const std::vector<std::shared_ptr<Advs>>& advImgUrlArray() const { return advImgUrlArray_; }
    std::vector<std::shared_ptr<LoomImageView>>& advImgArray() { return advImgArray_; }
    const std::vector<std::shared_ptr<Advs>>& catesList() const { return catesList_; }
    const std::vector<std::shared_ptr<HomeSupplier>>& supplierList() const { return supplierList_; }
    const std::vector<std::shared_ptr<HomeYhNotice>>& yhNoticeArray() const { return yhNoticeArray_; }
    const std::vector<std::shared_ptr<HomeEvent>>& eventList() const { return eventList_; }
    const std::vector<std::shared_ptr<TuanGoods>>& goodsList() const { return goodsList_; }
    const std::vector<std::shared_ptr<TuanGoods>>& shopGoodsList() const { return shopGoodsList_; }
    const std::vector<std::shared_ptr<HomeYouhui>>& youhuiList() const { return youhuiList_; }
    const std::string& ztHtml() const { return ztHtml_; }
    std::int32_t yhNoticeTime() const { return yhNoticeTime_; }
    const std::vector<std::shared_ptr<Advs>>& startPageArray() const { return startPageArray_; }
    // Fill-once flags of sections 0 to 4 ("0" … "4" -> "YES"); a section that fills its cell erases its key.
    std::map<std::string, std::string>& refreshStateDict() { return refreshStateDict_; }
    bool isRefresh() const { return isRefresh_; }
    bool isWebViewDidFinishLoad() const { return isWebViewDidFinishLoad_; }
    void setIsWebViewDidFinishLoad(bool v) { isWebViewDidFinishLoad_ = v; }
    float advMaxHeight() const { return advMaxHeight_; }
    void setAdvMaxHeight(float v) { advMaxHeight_ = v; }
    float maxHValue() const { return maxHValue_; }
    std::int32_t indexTag() const { return indexTag_; }
    float myZtHeight() const { return myZtHeight_; }
    void setMyZtHeight(float v) { myZtHeight_ = v; }
    bool isFinishLocate() const { return isFinishLocate_; }
    std::int32_t l_id() const { return l_id_; }

    // Views.
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<View>& leftBarView() const { return leftBarView_; }
    const std::shared_ptr<Button>& currCityBtn() const { return currCityBtn_; }
    const std::shared_ptr<Label>& currCityLabel() const { return currCityLabel_; }
    const std::shared_ptr<ImageView>& currCityArrowImg() const { return currCityArrowImg_; }
    const std::shared_ptr<Button>& searchBtn() const { return searchBtn_; }
    const std::shared_ptr<LoomImageView>& advImageView() const { return advImageView_; }
    const std::shared_ptr<CarouflowView3>& carouflowView() const { return carouflowView_; }
    const HomeSectionViews& sectionViews() const { return *sectionViews_; }
    const std::shared_ptr<Timer>& yhNoticeTimer() const { return yhNoticeTimer_; }
    const std::shared_ptr<AlertView>& locateAlert() const { return locateAlert_; }
    const std::shared_ptr<AlertView>& upgradeAlert() const { return upgradeAlert_; }
    const std::shared_ptr<StartPageSaver>& storeImgThread() const { return storeImgThread_; }

private:
    template <typename T>
    std::shared_ptr<T> self() { return std::static_pointer_cast<T>(std::static_pointer_cast<HomeController>(shared_from_this())); }
    void send(nlohmann::json& dict);
    void applyIndex(const nlohmann::json& reply);
    void applyVersion(const nlohmann::json& reply);
    void applyInit(const nlohmann::json& reply);
    void restartCountdown();
    void showCurCity();
    bool matchCity(const std::string& located);
    void locationChanged(const Coordinate& c);
    void saveStartPages();
    void openUrl(const std::string& url);
    void push(const std::shared_ptr<ViewController>& screen);
    void buildCityView();
    void buildBarButtons();
    void buildAdvertViews();
    std::shared_ptr<LoomImageView> makeAdvertView(double width, double height);
    // Takes a section's fill-once flag: true when the section's cell is to be filled now.
    bool takeRefreshFlag(int section);
    void fillAdvertCell(TableViewCell& cell);

    std::shared_ptr<ViewController> adController_;
    GlobalVariables* norviApp_ = nullptr;
    std::unique_ptr<NetworkManager> network_;

    std::vector<std::shared_ptr<Advs>> advsList_, advImgUrlArray_, catesList_;
    std::vector<std::shared_ptr<LoomImageView>> advImgArray_;
    std::vector<std::shared_ptr<HomeSupplier>> supplierList_;
    std::vector<std::shared_ptr<HomeYhNotice>> yhNoticeArray_;
    std::vector<std::shared_ptr<HomeEvent>> eventList_;
    std::vector<std::shared_ptr<TuanGoods>> goodsList_, shopGoodsList_;
    std::vector<std::shared_ptr<HomeYouhui>> youhuiList_;
    std::string ztHtml_;
    std::int32_t yhNoticeTime_ = 0;
    std::vector<std::shared_ptr<Advs>> startPageArray_;
    std::map<std::string, std::string> refreshStateDict_;
    bool isRefresh_ = false;
    bool isWebViewDidFinishLoad_ = false;
    bool versionPending_ = false;
    float advMaxHeight_ = 0;
    float myZtHeight_ = 0;

    std::string l_city_name_, l_district_name_;
    std::int32_t l_id_ = 0;
    bool isFinishLocate_ = false;
    bool listensToGeocoder_ = false;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<View> leftBarView_;
    std::shared_ptr<Button> currCityBtn_;
    std::shared_ptr<Label> currCityLabel_;
    std::shared_ptr<ImageView> currCityArrowImg_;
    std::shared_ptr<Button> searchBtn_;
    std::shared_ptr<LoomImageView> advImageView_;
    std::shared_ptr<CarouflowView3> carouflowView_;
    // What the advert row shows: the single image view or the carousel (kept by a reply without adverts).
    std::shared_ptr<View> advAreaView_;
    // The advert image views of the last reply that have reported their picture.
    std::vector<const LoomImageView*> measuredAdverts_;
    float maxHValue_ = 0;
    std::int32_t indexTag_ = 0;
    std::unique_ptr<HomeSectionViews> sectionViews_;
    std::shared_ptr<Timer> yhNoticeTimer_;
    std::shared_ptr<AlertView> locateAlert_, upgradeAlert_;
    std::shared_ptr<StartPageSaver> storeImgThread_;
    DelayedCall nextRequest_;
    DelayedCall adJump_;
};

}  // namespace norvi

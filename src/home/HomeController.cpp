/*
 * Runs the home page: it builds the table, the city view and the bar buttons, forwards the page's
 * replies into one shared HomeState, and hands table questions to the section table. Control
 * starts in viewDidLoad, which creates the sections, binds the city bar, starts the upgrade check
 * and the refresh header. After that, HomeRequests calls back into indexWillLoad, applyIndex,
 * applyVersion, applyInit and requestEnded. The appear and disappear handlers attach and detach
 * the search button and switch the city bar's location listening. Timers and the start-page saver
 * reach the page only through weak references, so a page that is gone ignores their callbacks.
 */
#include "home/HomeController.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/AdJump.h"
#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/ReadList.h"
#include "deals/GoodsListController.h"
#include "home/HomeAdvertArea.h"
#include "home/HomeCityBar.h"
#include "home/HomeEvent.h"
#include "home/HomeSectionViews.h"
#include "home/HomeSections.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYouhui.h"
#include "home/MyWebViewController2.h"
#include "home/StartPageSaver.h"
#include "home/TuanGoods.h"
#include "merchants/MerchantListController.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/services/LocationService.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"
#include "widgets/MyZBarController.h"
#include "widgets/PullDownRefresh.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One accessor for the application-wide state, which holds the config, the session, the current
// city and the download URL.
GlobalVariables& norviApp() { return GlobalVariables::sharedInstance(); }

// The main screen's width in points. Layouts and the advert area are measured with it.
double screenWidth() { return Screen::main().bounds().width(); }

}  // namespace

// The city bar is created here but is built only in viewDidLoad, once the page can hand out weak
// references to itself.
HomeController::HomeController()
    : requests_(std::make_shared<HomeRequests>()),
      state_(std::make_shared<HomeState>()),
      cityBar_(std::make_shared<HomeCityBar>()) {
    // The advert area lives in the shared state so that the sections and applyIndex reach the same
    // instance.
    state_->advertArea = std::make_shared<HomeAdvertArea>();
}

// Stops the countdown timer and the start-page saver and detaches the city bar from location
// updates, so none of them outlive the page.
HomeController::~HomeController() {
    if (yhNoticeTimer_) yhNoticeTimer_->invalidate();
    if (storeImgThread_) storeImgThread_->cancel();
    LocationService::shared().removeObserver(cityBar_.get());
}

// ---------------------------------------------------------------------------------------------------------
// Building

namespace {

// The page's view keeps its table filling it: the shell resizes the page again after it has appeared (the
// dock comes back when a pushed screen is popped), and the last rows must not stay under the dock.
class HomePageView : public View {
public:
    using View::View;
    // Resizes only table subviews, and only when their frame differs from the bounds, so an
    // unchanged layout does no extra work.
    void layoutSubviews() override {
        for (auto& s : subviews())
            if (std::dynamic_pointer_cast<TableView>(s) && s->frame() != bounds()) s->setFrame(bounds());
    }
};

}  // namespace

// The root view spans the whole screen, and the table starts at the same size. viewWillAppear and
// viewDidAppear correct it once the shell has sized the page.
void HomeController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<HomePageView>(bounds);
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()));
    root->addSubview(myTableView_);
    setView(root);
}

// Order matters here: the sections must exist before the table's data source and delegate are set
// and before the two "more" buttons are wired, because those buttons belong to the section views.
void HomeController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    const double w = screenWidth();
    view()->setBackgroundColor(Color::gray(0.93));
    myTableView_->setBackgroundColor(Color::clear());
    myTableView_->setPagingEnabled(false);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The sections share state_ with the page and reach it back through a weak host reference, so
    // they never keep the page alive.
    sections_ = std::make_unique<HomeSections>(state_, weakSelf<HomeHost>(), w);
    sections_->table()->setScrollDelegate(weakSelf<ScrollViewDelegate>());
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());
    sections_->views().moreYhNoticeButton()->addTarget([this](Control&) { goYhNoticeList(); },
                                                       ControlEvent::TouchUpInside);
    sections_->views().moreMerchantButton()->addTarget([this](Control&) { goMerchantList(); },
                                                       ControlEvent::TouchUpInside);

    // The city view must be built before its left bar view is installed and before initBarView
    // shows a city in it.
    cityBar_->build([this] { seleCurrCityAction(); }, weakSelf<AlertViewDelegate>());
    navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(cityBar_->leftBarView()));
    initBarView();
    requests().scheduleUpgradeCheck();
    setupRefresh();

    // Loads the advert area from the pictures and taps the sections expose, measured at the screen
    // width.
    state_->advertArea->load(w, sections_->advertPictures(), sections_->advertTaps());

    // The ad screen is opened after one second, and only when one was set before the view loaded.
    if (adController_) adJump_.start(1.0, [this] { jumpAd(); });
    buildBarButtons();
}

void HomeController::buildBarButtons() {
    const double w = screenWidth();
    // Centres a button that is 160 points narrower than the screen. For example, with w = 375 the
    // width is 215 and x = (375 - 215) / 2 = 80.
    searchBtn_ = std::make_shared<Button>(Rect((w - (w - 160)) / 2, 7, w - 160, 30));
    searchBtn_->setBackgroundColor(Color::white());
    searchBtn_->setCornerRadius(4);
    searchBtn_->setTitle(std::string("搜索您想找的商品"), ControlState::Normal);
    searchBtn_->setTitleColor(Color::gray(0.4), ControlState::Normal);
    searchBtn_->titleLabel()->setFont(Font::systemFont(14));
    searchBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    // The 30-point left inset keeps the title clear of the 20-point search icon placed at x = 5.
    searchBtn_->setContentEdgeInsets(EdgeInsets(0, 30, 0, 0));
    auto searchIcon = std::make_shared<ImageView>(Rect(5, 5, 20, 20));
    searchIcon->setImage(Image::named("search_icon.png"));
    searchBtn_->addSubview(searchIcon);
    searchBtn_->addTarget([this](Control&) { mySearchAction(); }, ControlEvent::TouchUpInside);

    auto scan = std::make_shared<Button>(Rect(0, 0, 50, 30));
    scan->setImage(Image::named("ico_scan"), ControlState::Normal);
    scan->addTarget([this](Control&) { scanAction(); }, ControlEvent::TouchUpInside);
    // The scan button is the right bar item, while the search button is added to the navigation
    // bar itself on each appearance.
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(scan));
}

void HomeController::viewWillAppear(bool) {
    myTableView_->setFrame(view()->bounds());
    // searchBtn_ is created in viewDidLoad, which runs before this. It is removed again in
    // viewWillDisappear so that it does not stay on the bar over pushed screens.
    if (auto nav = navigationController()) nav->navigationBar()->addSubview(searchBtn_);
}

void HomeController::viewDidAppear(bool) {
    // The shell sizes the page only once it is shown (the dock takes its share): the table follows.
    if (myTableView_->frame() != view()->bounds()) myTableView_->setFrame(view()->bounds());
    // Registers for location on every appearance. Geocoding answers are then counted until
    // viewWillDisappear turns listening off.
    LocationService::shared().addObserver(cityBar_);
    cityBar_->setListening(true);
    LocationService::shared().start();
}

// Stops the city bar from acting on geocoding answers while another screen covers the page.
void HomeController::viewWillDisappear(bool) {
    cityBar_->setListening(false);
    if (searchBtn_) searchBtn_->removeFromSuperview();
}

// ---------------------------------------------------------------------------------------------------------
// Requests and replies

void HomeController::setupRefresh() {
    // A refresh already under way still asks again, so a change of city is never lost.
    if (myTableView_) PullDownRefresh::start(*myTableView_, [this] { headerRereshing(); });
}

// Rebinds the page on every use. A caller that reaches the requests before the page is shared
// therefore still gets its delegate set on the next call.
HomeRequests& HomeController::requests() {
    // Bound on use: the page can name itself only once it is shared.
    requests_->setPage(weakSelf<HomeRequestsDelegate>());
    return *requests_;
}

// The refresh header, the index, the version and the init request all go through requests(), so
// each one sees the page bound as delegate.
void HomeController::headerRereshing() { requests().refresh(); }
void HomeController::loadNetData() { requests().loadIndex(); }
void HomeController::loadNetData3() { requests().loadVersion(); }
void HomeController::loadNetData4() { requests().loadInit(); }

// Arms the section table to fill its cells from the coming reply. The topic block is marked
// unmeasured until it reports a height.
void HomeController::indexWillLoad() {
    if (sections_) sections_->table()->armFills();
    state_->isWebViewDidFinishLoad = false;
}

// Ends whichever of the header and footer refresh controls the table has. Without a table there is
// nothing to stop.
void HomeController::requestEnded() {
    if (!myTableView_) return;
    if (auto header = myTableView_->refreshControl()) header->endRefreshing();
    if (auto footer = myTableView_->refreshFooter()) footer->endRefreshing();
}

void HomeController::applyIndex(const nlohmann::json& reply) {
    HomeState& st = *state_;
    // The adverts are set first, with both the screen width and the page's current width, before
    // the other lists are refilled.
    st.advertArea->setAdverts(readSharedList<Advs>(reply, "advs"), screenWidth(), view()->frame().width());
    st.catesList = readSharedList<Advs>(reply, "indexs");
    st.supplierList = readSharedList<HomeSupplier>(reply, "supplier_list");

    // Seconds until the deals begin. For example, begin_time 1000 and now_time 940 give 60. The
    // 64-bit difference is clamped into int32 above its minimum, so the countdown's decrement
    // stays in range.
    const std::int64_t left = static_cast<std::int64_t>(toInt(reply, "begin_time")) - toInt(reply, "now_time");
    yhNoticeTime_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        left, std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max()));
    restartCountdown();

    st.yhNoticeArray = readSharedList<HomeYhNotice>(reply, "seckill");
    st.eventList = readSharedList<HomeEvent>(reply, "event_list");
    st.goodsList = readSharedList<TuanGoods>(reply, "deal_list");
    st.shopGoodsList = readSharedList<TuanGoods>(reply, "supplier_deal_list");
    st.youhuiList = readSharedList<HomeYouhui>(reply, "youhui_list");
    st.ztHtml = toString(reply, "zt_html");
    // The rows may have taken their flags while the request was under way (a scroll, a reload after a
    // measurement — an advert picture in the cache is measured above, before the other lists are refilled);
    // the new content must still reach them, and the new topic block must report its height.
    if (sections_) sections_->table()->replyAccepted();
    // Marks the topic block unmeasured again, so its row waits for topicMeasured to report the
    // height of the new zt_html.
    st.isWebViewDidFinishLoad = false;
    myTableView_->reloadData();
}

// The download URL is stored before the upgrade flags are checked, so both the forced path and the
// alert's later answer can read it.
void HomeController::applyVersion(const nlohmann::json& reply) {
    GlobalVariables& app = norviApp();
    app.setIos_down_url(toString(reply, "ios_down_url"));
    if (toInt(reply, "has_upgrade") == 1) {
        // A forced upgrade opens the download URL at once and shows no alert. An optional one
        // shows upgradeAlert_, whose answer clickedButtonAtIndex handles by the button's title.
        if (toInt(reply, "forced_upgrade") == 1) {
            openUrl(app.ios_down_url().value_or(""));
        } else {
            upgradeAlert_ = std::make_shared<AlertView>(std::string("提示："), std::string("发现新版本，需要升级吗？"),
                                                        weakSelf<AlertViewDelegate>(), std::string("以后再说吧"),
                                                        std::vector<std::string>{"马上升级"});
            upgradeAlert_->show();
        }
    }
}

void HomeController::applyInit(const nlohmann::json& reply) {
    GlobalVariables& app = norviApp();
    // The whole reply becomes the system config. The city id is taken from it and also saved under
    // "city_id" before the city view is redrawn.
    app.sysCfg().setJson(reply);
    app.setCurCityID(toInt(reply, "city_id"));
    app.setSysConf("city_id", std::to_string(app.curCityID()));
    cityBar_->showCurCity();
    startPageArray_ = readSharedList<Advs>(reply, "start_page");
    if (!startPageArray_.empty()) {
        // A new save starts only when none is running, so a second init reply during a save is
        // skipped. An empty start-page list sets the page count to "0".
        if (!storeImgThread_) saveStartPages();
    } else {
        app.setAppPageCount("0");
    }
}

// A page without an image contributes an empty string, so the saver gets one entry per page.
void HomeController::saveStartPages() {
    std::vector<std::string> pictures;
    for (const auto& page : startPageArray_) pictures.push_back(page->img().value_or(""));
    auto weak = weakSelf<HomeController>();
    storeImgThread_ = StartPageSaver::start(std::move(pictures), Paths::documentsDir(), [weak](std::int32_t count) {
        auto page = weak.lock();
        if (!page) return;
        // Clearing the saver lets the next init reply start another save. The stored count is what
        // the saver reports, written as a decimal string.
        page->storeImgThread_.reset();
        norviApp().setAppPageCount(std::to_string(count));
    });
}

// ---------------------------------------------------------------------------------------------------------
// Countdown

void HomeController::restartCountdown() {
    // Invalidates any earlier timer first, so only one timer ever ticks the countdown.
    if (yhNoticeTimer_) yhNoticeTimer_->invalidate();
    auto weak = weakSelf<HomeController>();
    // Repeats every second and calls the page through a weak reference, so a destroyed page is
    // never touched.
    yhNoticeTimer_ = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto page = weak.lock()) page->handleTimer();
    });
    // Shows the new value at once instead of a second later.
    handleTimer();
}

// Shows the current value and then decrements it. For example, with yhNoticeTime_ = 2, the restart
// shows 2, the ticks show 1 and 0, and the tick that shows 0 stops the timer. A value at or below
// 0 stops the timer on its first call.
void HomeController::handleTimer() {
    const std::int32_t s = yhNoticeTime_;
    if (sections_) sections_->views().countdownLabel()->setText(HomeSectionViews::countdownText(s));
    if (s <= 0 && yhNoticeTimer_) {
        yhNoticeTimer_->invalidate();
        yhNoticeTimer_.reset();
    }
    // The decrement is skipped at the int32 minimum, so the value never wraps.
    if (yhNoticeTime_ > std::numeric_limits<std::int32_t>::min()) --yhNoticeTime_;
}

// ---------------------------------------------------------------------------------------------------------
// Advert area

const std::vector<std::shared_ptr<Advs>>& HomeController::advsList() const { return state_->advertArea->advsList(); }
// These accessors only forward to the advert area in the shared state.
const std::vector<std::shared_ptr<Advs>>& HomeController::advImgUrlArray() const {
    return state_->advertArea->advImgUrlArray();
}
std::vector<std::shared_ptr<LoomImageView>>& HomeController::advImgArray() { return state_->advertArea->advImgArray(); }
float HomeController::advMaxHeight() const { return state_->advertArea->advMaxHeight(); }
void HomeController::setAdvMaxHeight(float v) { state_->advertArea->setAdvMaxHeight(v); }
float HomeController::maxHValue() const { return state_->advertArea->maxHValue(); }
std::int32_t HomeController::indexTag() const { return state_->advertArea->indexTag(); }
const std::shared_ptr<LoomImageView>& HomeController::advImageView() const {
    return state_->advertArea->advImageView();
}
const std::shared_ptr<CarouflowView3>& HomeController::carouflowView() const {
    return state_->advertArea->carouflowView();
}

// ---------------------------------------------------------------------------------------------------------
// City bar

void HomeController::setCityViewFrame() { cityBar_->setCityViewFrame(); }
void HomeController::initBarView() { cityBar_->initBarView(); }
void HomeController::reverseGeoCodeResult() { cityBar_->reverseGeoCodeResult(); }

// Called after the city list picks a city: the bar shows the new current city and the refresh
// header asks for the page again.
void HomeController::changeCity() {
    cityBar_->showCurCity();
    setupRefresh();
}

void HomeController::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    cityBar_->onGetReverseGeoCodeResult(result);
}

// The city bar answers first. Only if it did not handle a switch is the alert compared with
// upgradeAlert_ and its button title checked.
void HomeController::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    if (cityBar_->clickedButtonAtIndex(alert, buttonIndex)) {
        setupRefresh();
    } else if (&alert == upgradeAlert_.get() && alert.buttonTitleAtIndex(buttonIndex) == "马上升级") {
        openUrl(norviApp().ios_down_url().value_or(""));
    }
}

// An empty URL, for example a reply without a download address, opens nothing.
void HomeController::openUrl(const std::string& url) {
    if (!url.empty()) Application::shared().openURL(url);
}

// The city-bar accessors forward to HomeCityBar, which owns those views and the alert.
bool HomeController::isFinishLocate() const { return cityBar_->isFinishLocate(); }
std::int32_t HomeController::l_id() const { return cityBar_->l_id(); }
const std::shared_ptr<View>& HomeController::leftBarView() const { return cityBar_->leftBarView(); }
const std::shared_ptr<Button>& HomeController::currCityBtn() const { return cityBar_->currCityBtn(); }
const std::shared_ptr<Label>& HomeController::currCityLabel() const { return cityBar_->currCityLabel(); }
const std::shared_ptr<ImageView>& HomeController::currCityArrowImg() const { return cityBar_->currCityArrowImg(); }
const std::shared_ptr<AlertView>& HomeController::locateAlert() const { return cityBar_->locateAlert(); }

// ---------------------------------------------------------------------------------------------------------
// Navigation

void HomeController::openScreen(const std::shared_ptr<ViewController>& screen) {
    // A null screen, such as a link AdJump resolves to nothing, is ignored. The push also needs a
    // navigation controller.
    if (!screen) return;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void HomeController::didSelect(const Advs& link) { openScreen(AdJump::didSelect(link)); }

void HomeController::jumpAd() { openScreen(adController_); }

// Records the topic block's height and reloads, so its row now takes the measured height.
void HomeController::topicMeasured(float height) {
    state_->isWebViewDidFinishLoad = true;
    state_->myZtHeight = height;
    reloadRows();
}

void HomeController::reloadRows() {
    if (myTableView_) myTableView_->reloadData();
}

// Builds the search page URL from the configured domain, the session and the current city. A
// missing domain or session becomes an empty string, and snprintf cuts the URL at 1023 characters.
void HomeController::mySearchAction() {
    GlobalVariables& app = norviApp();
    const std::string domain = app.configText("domain").value_or("");
    const std::string session = app.session_id().value_or("");
    char url[1024];
    std::snprintf(url, sizeof url, "http://%s/html/search/index.html?sess_id=%s&city_id=%d", domain.c_str(),
                  session.c_str(), static_cast<int>(app.curCityID()));
    auto web = std::make_shared<MyWebViewController2>();
    web->setUrl(url);
    web->setTitleStr("搜索");
    openScreen(web);
}

void HomeController::scanAction() { openScreen(std::make_shared<MyZBarController>()); }

// The page is the picker's delegate, so the chosen city comes back through changeCity.
void HomeController::seleCurrCityAction() {
    auto picker = std::make_shared<MyCityListController>();
    picker->setDelegate(weakSelf<MyCityListDelegate>());
    openScreen(picker);
}

void HomeController::goYhNoticeList() {
    auto list = std::make_shared<GoodsListController>();
    list->setType(0);
    list->setNoticeStr(std::string("1"));
    openScreen(list);
}

void HomeController::goMerchantList() { openScreen(std::make_shared<MerchantListController>()); }

// ---------------------------------------------------------------------------------------------------------
// Table

int HomeController::numberOfRowsInSection(TableView&, int section) {
    // Before viewDidLoad there are no sections, so every table question gets an empty answer: 0
    // rows, a plain default cell, 0 heights and no header or footer views.
    return sections_ ? sections_->table()->rows(section) : 0;
}

std::shared_ptr<TableViewCell> HomeController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    if (!sections_) return std::make_shared<TableViewCell>(TableViewCell::Style::Default, "CellIdentifier");
    return sections_->table()->cellForRowAtIndexPath(table, ip);
}

std::optional<double> HomeController::heightForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    // In that case the height is an optional holding 0, not an empty optional.
    return sections_ ? sections_->table()->heightForRowAtIndexPath(table, ip) : 0;
}

std::optional<double> HomeController::heightForHeaderInSection(TableView& table, int section) {
    return sections_ ? sections_->table()->heightForHeaderInSection(table, section) : 0;
}

std::optional<double> HomeController::heightForFooterInSection(TableView& table, int section) {
    return sections_ ? sections_->table()->heightForFooterInSection(table, section) : 0;
}

std::shared_ptr<View> HomeController::viewForHeaderInSection(TableView& table, int section) {
    return sections_ ? sections_->table()->viewForHeaderInSection(table, section) : nullptr;
}

std::shared_ptr<View> HomeController::viewForFooterInSection(TableView& table, int section) {
    return sections_ ? sections_->table()->viewForFooterInSection(table, section) : nullptr;
}

// A selection before the sections exist is dropped.
void HomeController::didSelectRowAtIndexPath(TableView& table, const IndexPath& ip) {
    if (sections_) sections_->table()->didSelectRowAtIndexPath(table, ip);
}

const std::set<int>& HomeController::refreshStateDict() const {
    // A function-local static gives the no-sections case a reference that stays valid after
    // return.
    static const std::set<int> nothing;
    return sections_ ? sections_->table()->pendingFills() : nothing;
}

// This is only valid after viewDidLoad has created the sections.
const HomeSectionViews& HomeController::sectionViews() const { return sections_->views(); }

// Only the page's own table is handled. Other scroll views that report here are ignored.
void HomeController::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView != myTableView_.get()) return;
    const double y = scrollView.contentOffset().y;
    // A section header scrolls away with its rows instead of staying pinned at the top.
    if (y >= 0 && y < 40) {
        // A negative top inset follows the offset for up to 40 points. For example, y = 25 gives
        // -25 and any y of 40 or more gives -40, while a negative y (pulling down) leaves the
        // inset as it is.
        scrollView.setContentInset(EdgeInsets(-y, 0, 0, 0));
    } else if (y >= 40) {
        scrollView.setContentInset(EdgeInsets(-40, 0, 0, 0));
    }
}

}  // namespace norvi

#include "home/HomeController.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/AdJump.h"
#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/TuanGoods.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeEvent.h"
#include "home/HomeEventCell.h"
#include "home/HomeSectionViews.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYouhui.h"
#include "home/MyWebViewController2.h"
#include "home/StartPageSaver.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantListController.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/services/ReverseGeocoder.h"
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
#include "platform/ui/TextAttributes.h"
#include "widgets/MyZBarController.h"

namespace norvi {

namespace {

GlobalVariables& norviApp() { return GlobalVariables::sharedInstance(); }

double screenWidth() { return Screen::main().bounds().width(); }

// Refills a list from an array of the reply; a missing key or a value that is not an array leaves it
// empty, and elements that are not dictionaries are skipped.
template <typename T>
void fillList(std::vector<std::shared_ptr<T>>& list, const nlohmann::json& reply, const char* key) {
    list.clear();
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_array()) return;
    for (const auto& element : *it) {
        if (!element.is_object()) continue;
        auto record = std::make_shared<T>();
        record->setJson(element);
        list.push_back(std::move(record));
    }
}

int halfRoundedUp(std::size_t count) { return static_cast<int>((count + 1) / 2); }

// The item a row reports by its decimal position text, or nothing for a text that is no position or one
// outside the list (the list may have been replaced since the row was filled).
template <typename T>
const T* itemAt(const std::vector<std::shared_ptr<T>>& list, const std::string& text) {
    std::size_t index = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, index);
    if (text.empty() || ec != std::errc() || ptr != end || index >= list.size()) return nullptr;
    return list[index].get();
}

// The goods detail of a deal (type 0) or of goods (type 1).
std::shared_ptr<ViewController> goodsDetail(std::int32_t goodsId, std::int32_t type) {
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setGoodId(std::to_string(goodsId));
    detail->setType(type);
    return detail;
}

template <typename T>
const T* itemAt(const std::vector<std::shared_ptr<T>>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

HomeController::HomeController() : network_(std::make_unique<NetworkManager>()) {}

HomeController::~HomeController() {
    if (yhNoticeTimer_) yhNoticeTimer_->invalidate();
    if (storeImgThread_) storeImgThread_->cancel();
    LocationService::shared().removeObserver(this);
}

// ---------------------------------------------------------------------------------------------------------
// Building

void HomeController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()));
    root->addSubview(myTableView_);
    setView(root);
}

void HomeController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    const double w = screenWidth();
    view()->setBackgroundColor(Color::gray(0.93));
    myTableView_->setBackgroundColor(Color::clear());
    myTableView_->setPagingEnabled(false);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setDataSource(self<TableViewDataSource>());
    myTableView_->setDelegate(self<TableViewDelegate>());

    sectionViews_ = std::make_unique<HomeSectionViews>(w);
    sectionViews_->moreYhNoticeButton()->addTarget([this](Control&) { goYhNoticeList(); },
                                                   ControlEvent::TouchUpInside);
    sectionViews_->moreMerchantButton()->addTarget([this](Control&) { goMerchantList(); },
                                                   ControlEvent::TouchUpInside);

    isFinishLocate_ = true;
    buildCityView();
    initBarView();
    norviApp().setIs_tip_update(true);
    setupRefresh();

    advImageView_ = makeAdvertView(w, advMaxHeight_);

    if (adController_) adJump_.start(1.0, [this] { jumpAd(); });
    buildBarButtons();
}

void HomeController::buildCityView() {
    leftBarView_ = std::make_shared<View>(Rect(-5, 0, 100, 44));
    currCityLabel_ = std::make_shared<Label>(Rect(0, 12, 65, 20));
    currCityLabel_->setFont(Font::systemFont(15));
    currCityLabel_->setTextColor(Color::white());
    currCityArrowImg_ = std::make_shared<ImageView>(Rect(65, 18, 10, 8));
    currCityArrowImg_->setImage(Image::named("ico_city_arrow.png"));
    currCityBtn_ = std::make_shared<Button>(Rect(-2, 0, 85, 44));
    currCityBtn_->addTarget([this](Control&) { seleCurrCityAction(); }, ControlEvent::TouchUpInside);
    leftBarView_->addSubview(currCityLabel_);
    leftBarView_->addSubview(currCityArrowImg_);
    leftBarView_->addSubview(currCityBtn_);
    navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(leftBarView_));
}

void HomeController::buildBarButtons() {
    const double w = screenWidth();
    searchBtn_ = std::make_shared<Button>(Rect((w - (w - 160)) / 2, 7, w - 160, 30));
    searchBtn_->setBackgroundColor(Color::white());
    searchBtn_->setCornerRadius(4);
    searchBtn_->setTitle(std::string("搜索您想找的商品"), ControlState::Normal);
    searchBtn_->setTitleColor(Color::gray(0.4), ControlState::Normal);
    searchBtn_->titleLabel()->setFont(Font::systemFont(14));
    searchBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    searchBtn_->setContentEdgeInsets(EdgeInsets(0, 30, 0, 0));
    auto searchIcon = std::make_shared<ImageView>(Rect(5, 5, 20, 20));
    searchIcon->setImage(Image::named("search_icon.png"));
    searchBtn_->addSubview(searchIcon);
    searchBtn_->addTarget([this](Control&) { mySearchAction(); }, ControlEvent::TouchUpInside);

    auto scan = std::make_shared<Button>(Rect(0, 0, 50, 30));
    scan->setImage(Image::named("ico_scan"), ControlState::Normal);
    scan->addTarget([this](Control&) { scanAction(); }, ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(scan));
}

void HomeController::viewWillAppear(bool) {
    myTableView_->setFrame(view()->bounds());
    if (auto nav = navigationController()) nav->navigationBar()->addSubview(searchBtn_);
}

void HomeController::viewDidAppear(bool) {
    // The shell sizes the page only once it is shown (the dock takes its share): the table follows.
    if (myTableView_->frame() != view()->bounds()) myTableView_->setFrame(view()->bounds());
    LocationService::shared().addObserver(self<LocationObserver>());
    listensToGeocoder_ = true;
    LocationService::shared().start();
}

void HomeController::viewWillDisappear(bool) {
    listensToGeocoder_ = false;
    if (searchBtn_) searchBtn_->removeFromSuperview();
}

// ---------------------------------------------------------------------------------------------------------
// Requests and replies

void HomeController::setupRefresh() {
    if (!myTableView_) return;
    auto header = myTableView_->refreshControl();
    if (!header) {
        header = std::make_shared<RefreshControl>();
        header->addTarget([this](Control&) { headerRereshing(); }, ControlEvent::ValueChanged);
        myTableView_->setRefreshControl(header);
    }
    // A refresh already under way still asks again, so a change of city is never lost.
    if (header->isRefreshing()) {
        headerRereshing();
    } else {
        header->beginRefreshing();
    }
}

void HomeController::headerRereshing() {
    // A follow-up request still waiting for its turn gives way to the new index request; an upgrade check
    // that loses its turn so is sent after the next index reply instead, so it is never lost.
    if (nextRequest_.isPending() && versionPending_) norviApp().setIs_tip_update(true);
    nextRequest_.cancel();
    versionPending_ = false;
    loadNetData();
    isRefresh_ = true;
}

void HomeController::send(nlohmann::json& dict) {
    network_->setDelegate(self<HttpDelegate>());
    network_->startAsynchronous(dict, true, true);
}

void HomeController::loadNetData() {
    for (int section = 0; section <= 4; ++section) refreshStateDict_[std::to_string(section)] = "YES";
    isWebViewDidFinishLoad_ = false;
    nlohmann::json dict = {{"ctl", "index"}};
    send(dict);
}

void HomeController::loadNetData3() {
    nlohmann::json dict = {{"ctl", "version"}, {"act", "index"}, {"dev_type", "ios"}};
    send(dict);
}

void HomeController::loadNetData4() {
    nlohmann::json dict = {{"ctl", "init"}, {"device_type", "ios"}};
    send(dict);
}

void HomeController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // A cached copy that comes with a transport error is applied like a fresh reply.
    if (!reply) {
        NorviMessage::alert("服务器连接失败");
    } else {
        const std::string ctl = toString(*reply, "ctl");
        if (ctl == "index") {
            applyIndex(*reply);
        } else if (ctl == "version") {
            applyVersion(*reply);
        } else if (ctl == "init") {
            applyInit(*reply);
        }
    }
    if (myTableView_) {
        if (auto header = myTableView_->refreshControl()) header->endRefreshing();
        if (auto footer = myTableView_->refreshFooter()) footer->endRefreshing();
    }
}

void HomeController::applyIndex(const nlohmann::json& reply) {
    fillList(advsList_, reply, "advs");
    advImgUrlArray_ = advsList_;
    advImgArray_.clear();
    buildAdvertViews();
    fillList(catesList_, reply, "indexs");
    fillList(supplierList_, reply, "supplier_list");

    const std::int64_t left = static_cast<std::int64_t>(toInt(reply, "begin_time")) - toInt(reply, "now_time");
    yhNoticeTime_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min() + 1,
                                 std::numeric_limits<std::int32_t>::max()));
    restartCountdown();

    fillList(yhNoticeArray_, reply, "seckill");
    fillList(eventList_, reply, "event_list");
    fillList(goodsList_, reply, "deal_list");
    fillList(shopGoodsList_, reply, "supplier_deal_list");
    fillList(youhuiList_, reply, "youhui_list");
    ztHtml_ = toString(reply, "zt_html");
    // The rows may have taken their flags while the request was under way (a scroll, a reload after a
    // measurement — an advert picture in the cache is measured above, before the other lists are refilled);
    // the new content must still reach them, and the new topic block must report its height.
    for (int section = 0; section <= 4; ++section) refreshStateDict_[std::to_string(section)] = "YES";
    isWebViewDidFinishLoad_ = false;
    myTableView_->reloadData();

    GlobalVariables& app = norviApp();
    if (app.is_tip_update()) {
        app.setIs_tip_update(false);
        versionPending_ = true;
        nextRequest_.start(0.1, [this] {
            versionPending_ = false;
            loadNetData3();
        });
    } else if (isRefresh_) {
        isRefresh_ = false;
        nextRequest_.start(0.1, [this] { loadNetData4(); });
    }
}

void HomeController::applyVersion(const nlohmann::json& reply) {
    GlobalVariables& app = norviApp();
    app.setIos_down_url(toString(reply, "ios_down_url"));
    if (toInt(reply, "has_upgrade") == 1) {
        if (toInt(reply, "forced_upgrade") == 1) {
            openUrl(app.ios_down_url().value_or(""));
        } else {
            upgradeAlert_ = std::make_shared<AlertView>(std::string("提示："), std::string("发现新版本，需要升级吗？"),
                                                        self<AlertViewDelegate>(), std::string("以后再说吧"),
                                                        std::vector<std::string>{"马上升级"});
            upgradeAlert_->show();
        }
    }
    isRefresh_ = false;
    nextRequest_.start(0.1, [this] { loadNetData4(); });
}

void HomeController::applyInit(const nlohmann::json& reply) {
    startPageArray_.clear();
    GlobalVariables& app = norviApp();
    app.sysCfg().setJson(reply);
    app.setCurCityID(toInt(reply, "city_id"));
    app.setSysConf("city_id", std::to_string(app.curCityID()));
    showCurCity();
    fillList(startPageArray_, reply, "start_page");
    if (!startPageArray_.empty()) {
        if (!storeImgThread_) saveStartPages();
    } else {
        app.setAppPageCount("0");
    }
}

void HomeController::saveStartPages() {
    std::vector<std::string> pictures;
    for (const auto& page : startPageArray_) pictures.push_back(page->img().value_or(""));
    std::weak_ptr<HomeController> weak = std::static_pointer_cast<HomeController>(shared_from_this());
    storeImgThread_ = StartPageSaver::start(std::move(pictures), Paths::documentsDir(), [weak](std::int32_t count) {
        auto page = weak.lock();
        if (!page) return;
        page->storeImgThread_.reset();
        norviApp().setAppPageCount(std::to_string(count));
    });
}

// ---------------------------------------------------------------------------------------------------------
// Advert area

std::shared_ptr<LoomImageView> HomeController::makeAdvertView(double width, double height) {
    auto view = std::make_shared<LoomImageView>(Image::named("nopic.png"), self<LoomImageViewDelegate>());
    view->setFrame(Rect(0, 0, width, height));
    view->setHasBorder(false);
    return view;
}

void HomeController::buildAdvertViews() {
    const std::size_t count = advsList_.size();
    // Without adverts the area keeps its height and what it shows; taps on it find no advert.
    if (count == 0) return;
    // A new set of pictures is measured from scratch, so the area may grow or shrink to fit it.
    maxHValue_ = 0;
    indexTag_ = 0;
    measuredAdverts_.clear();
    if (count == 1) {
        advAreaView_ = advImageView_;
        advImageView_->setImageURL(advsList_.front()->img());
        return;
    }
    const double w = screenWidth();
    if (!carouflowView_ && advMaxHeight_ == 0) advMaxHeight_ = static_cast<float>(0.318 * w);
    std::vector<std::shared_ptr<View>> pages;
    for (std::size_t i = 0; i < count; ++i) {
        advImgArray_.push_back(makeAdvertView(w, advMaxHeight_));
        pages.push_back(advImgArray_.back());
    }
    if (!carouflowView_) {
        carouflowView_ = CarouflowView3::carouflowViewWithFrame(Rect(0, 0, view()->frame().width(), advMaxHeight_), pages);
        carouflowView_->setPageControlAliment(0);
        carouflowView_->setDelegate(self<CarouflowView3Delegate>());
        carouflowView_->setPageControlDotSize(Size(4, 4));
    } else {
        // The carousel shows the pictures of this reply, so a tap opens the advert that is shown. The
        // earlier pages leave the strip's cells, where they would linger under the new ones.
        for (const auto& old : carouflowView_->imagesGroup()) old->removeFromSuperview();
        carouflowView_->setImagesGroup(pages);
    }
    advAreaView_ = carouflowView_;
    // Pictures in the cache report at once, so every view is in place before the first one loads.
    for (std::size_t i = 0; i < count; ++i) advImgArray_[i]->setImageURL(advsList_[i]->img());
}

void HomeController::imageViewLoadedImage(LoomImageView& view) {
    const bool current = advImgArray_.empty()
                             ? &view == advImageView_.get() && advsList_.size() == 1
                             : std::any_of(advImgArray_.begin(), advImgArray_.end(),
                                           [&](const auto& v) { return v.get() == &view; });
    // A view of an earlier reply, or one that has reported already, does not count.
    if (!current || std::find(measuredAdverts_.begin(), measuredAdverts_.end(), &view) != measuredAdverts_.end())
        return;
    const auto image = view.image();
    if (!image || !(image->size().width > 0) || !(image->size().height > 0)) return;
    measuredAdverts_.push_back(&view);
    const float h = static_cast<float>(screenWidth() * (image->size().height / image->size().width));
    if (h > maxHValue_) maxHValue_ = h;
    const Rect frame = view.frame();
    view.setFrame(Rect(frame.x(), frame.y(), frame.width(), maxHValue_));
    ++indexTag_;
    if (static_cast<std::size_t>(indexTag_) != advImgUrlArray_.size()) return;
    // All pictures are in: every page takes the tallest height, so the pages line up.
    for (const auto& page : advImgArray_) {
        const Rect f = page->frame();
        page->setFrame(Rect(f.x(), f.y(), f.width(), maxHValue_));
    }
    if (maxHValue_ == advMaxHeight_) return;
    advMaxHeight_ = maxHValue_;
    if (carouflowView_) {
        const Rect f = carouflowView_->frame();
        carouflowView_->setFrame(Rect(f.x(), f.y(), f.width(), advMaxHeight_));
    }
    myTableView_->reloadData();
    indexTag_ = 0;
}

void HomeController::fillAdvertCell(TableViewCell& cell) {
    if (!advAreaView_) return;
    const auto& content = cell.contentView();
    if (advAreaView_->superview() != content) {
        for (const auto& old : std::vector<std::shared_ptr<View>>(content->subviews())) old->removeFromSuperview();
        advAreaView_->removeFromSuperview();
        content->addSubview(advAreaView_);
    }
    if (advAreaView_ == carouflowView_) carouflowView_->setAutoScrollTimeInterval(4.0);
}

// ---------------------------------------------------------------------------------------------------------
// Countdown

void HomeController::restartCountdown() {
    if (yhNoticeTimer_) yhNoticeTimer_->invalidate();
    std::weak_ptr<HomeController> weak = std::static_pointer_cast<HomeController>(shared_from_this());
    yhNoticeTimer_ = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto page = weak.lock()) page->handleTimer();
    });
    handleTimer();
}

void HomeController::handleTimer() {
    const std::int32_t s = yhNoticeTime_;
    if (sectionViews_) sectionViews_->countdownLabel()->setText(HomeSectionViews::countdownText(s));
    if (s <= 0 && yhNoticeTimer_) {
        yhNoticeTimer_->invalidate();
        yhNoticeTimer_.reset();
    }
    if (yhNoticeTime_ > std::numeric_limits<std::int32_t>::min()) --yhNoticeTime_;
}

// ---------------------------------------------------------------------------------------------------------
// City view, city label and city switch

void HomeController::setCityViewFrame() {
    const Rect label = currCityLabel_->frame();
    double width = TextMetrics::sizeOf(currCityLabel_->text(), currCityLabel_->font(), screenWidth()).width + 1;
    if (width > 65) width = 65;
    currCityLabel_->setFrame(Rect(label.x(), label.y(), width, label.height()));
    const Rect arrow = currCityArrowImg_->frame();
    currCityArrowImg_->setFrame(Rect(width, arrow.y(), arrow.width(), arrow.height()));
    const Rect button = currCityBtn_->frame();
    currCityBtn_->setFrame(Rect(-2, button.y(), width + arrow.width() + 8 + 2, button.height()));
}

void HomeController::initBarView() {
    GlobalVariables& app = norviApp();
    const std::string last = app.the_last_time_ity().value_or("");
    if (!last.empty()) {
        for (const City& city : app.sysCfg().city_list().value_or(std::vector<City>{})) {
            if (city.name().value_or("") != last) continue;
            currCityLabel_->setText(last);
            app.setCurCityID(city.city_id());
            app.setIsCityChanged2(true);
            app.setIsCityChanged3(true);
            break;
        }
    }
    showCurCity();
}

void HomeController::showCurCity() {
    currCityLabel_->setText(norviApp().getCurCityName());
    setCityViewFrame();
    norviApp().setTheLastTimeCity(currCityLabel_->text());
}

void HomeController::changeCity() {
    showCurCity();
    setupRefresh();
}

void HomeController::didUpdateUserLocation(const Coordinate& c) { locationChanged(c); }

void HomeController::didUpdateUserHeading(const Coordinate& c, double) { locationChanged(c); }

void HomeController::locationChanged(const Coordinate& c) {
    GlobalVariables& app = norviApp();
    app.setLatitude(static_cast<float>(c.latitude));
    app.setLongitude(static_cast<float>(c.longitude));
    double latitude = app.latitude(), longitude = app.longitude();
    if (latitude == 0 || longitude == 0) latitude = longitude = 0;
    std::weak_ptr<HomeController> weak = std::static_pointer_cast<HomeController>(shared_from_this());
    ReverseGeocoder::shared().reverseGeocode(latitude, longitude, [weak](const ReverseGeocodeResult& result) {
        if (auto page = weak.lock()) page->onGetReverseGeoCodeResult(result);
    });
}

void HomeController::onGetReverseGeoCodeResult(const ReverseGeocodeResult& result) {
    if (!listensToGeocoder_ || result.errorCode != 0 || result.address.empty()) return;
    GlobalVariables& app = norviApp();
    const AddressComponent& detail = result.addressDetail;
    app.setLocateCityName2(detail.city);
    app.setLocateName(detail.district + detail.streetName + detail.streetNumber);
    l_city_name_ = detail.city;
    l_district_name_ = detail.district;
    if (isFinishLocate_) reverseGeoCodeResult();
}

void HomeController::reverseGeoCodeResult() {
    isFinishLocate_ = false;
    matchCity(l_district_name_);
    if (l_id_ == 0) matchCity(l_city_name_);
}

bool HomeController::matchCity(const std::string& located) {
    GlobalVariables& app = norviApp();
    for (const City& city : app.sysCfg().city_list().value_or(std::vector<City>{})) {
        const std::string name = city.name().value_or("");
        // An empty name is no prefix of anything.
        if (name.empty() || located.compare(0, name.size(), name) != 0) continue;
        app.setLocateCityName(name);
        l_id_ = city.city_id();
        if (name != currCityLabel_->text()) {
            char message[512];
            std::snprintf(message, sizeof message, "系统定位到您在%s，需要切换至%s吗？", name.c_str(), name.c_str());
            locateAlert_ = std::make_shared<AlertView>(std::string("提示："), std::string(message),
                                                       self<AlertViewDelegate>(), std::string("取消"),
                                                       std::vector<std::string>{"确定"});
            locateAlert_->show();
        }
        return true;
    }
    return false;
}

void HomeController::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    const std::string title = alert.buttonTitleAtIndex(buttonIndex);
    if (&alert == locateAlert_.get() && title == "确定") {
        GlobalVariables& app = norviApp();
        app.setCurCityID(l_id_);
        app.setSysConf("city_id", std::to_string(app.curCityID()));
        app.setIsCityChanged2(true);
        app.setIsCityChanged3(true);
        app.setTheLastTimeCity(app.getCurCityName());
        currCityLabel_->setText(app.getCurCityName());
        setCityViewFrame();
        setupRefresh();
    } else if (&alert == upgradeAlert_.get() && title == "马上升级") {
        openUrl(norviApp().ios_down_url().value_or(""));
    }
}

void HomeController::openUrl(const std::string& url) {
    if (!url.empty()) Application::shared().openURL(url);
}

// ---------------------------------------------------------------------------------------------------------
// Navigation

void HomeController::push(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void HomeController::didSelect(const Advs& link) { push(AdJump::didSelect(link)); }

void HomeController::jumpAd() { push(adController_); }

namespace {
std::string webAddress(const char* format, bool cityFirst) {
    GlobalVariables& app = norviApp();
    const std::string domain = app.configText("domain").value_or("");
    const std::string session = app.session_id().value_or("");
    char url[1024];
    if (cityFirst) {
        std::snprintf(url, sizeof url, format, domain.c_str(), static_cast<int>(app.curCityID()), session.c_str());
    } else {
        std::snprintf(url, sizeof url, format, domain.c_str(), session.c_str(), static_cast<int>(app.curCityID()));
    }
    return url;
}

std::shared_ptr<ViewController> webList(const std::string& url, const std::string& title) {
    auto web = std::make_shared<MyWebViewController2>();
    web->setUrl(url);
    web->setTitleStr(title);
    return web;
}
}  // namespace

void HomeController::mySearchAction() {
    push(webList(webAddress("http://%s/html/search/index.html?sess_id=%s&city_id=%d", false), "搜索"));
}

void HomeController::scanAction() { push(std::make_shared<MyZBarController>()); }

void HomeController::seleCurrCityAction() {
    auto picker = std::make_shared<MyCityListController>();
    picker->setDelegate(std::weak_ptr<MyCityListDelegate>(std::static_pointer_cast<HomeController>(shared_from_this())));
    push(picker);
}

void HomeController::goYhNoticeList() {
    auto list = std::make_shared<GoodsListController>();
    list->setType(0);
    list->setNoticeStr(std::string("1"));
    push(list);
}

void HomeController::goMerchantList() { push(std::make_shared<MerchantListController>()); }

void HomeController::viewAllAction(int section) {
    if (section == 6 || section == 12) {
        auto list = std::make_shared<GoodsListController>();
        list->setType(section == 6 ? 2 : 3);
        push(list);
    } else if (section == 8) {
        push(webList(webAddress("http://%s/html/%d/tuan/index.html?sess_id=%s", true), "团购列表"));
    } else if (section == 10) {
        push(webList(webAddress("http://%s/html/%d/shop/index.html?sess_id=%s", true), "商品列表"));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tiles

void HomeController::catesOnClickAtion(const std::string& index) {
    if (const Advs* link = itemAt(catesList_, index)) didSelect(*link);
}

void HomeController::carouflowView(CarouflowView3&, std::int64_t index) {
    if (const Advs* link = itemAt(advsList_, index)) didSelect(*link);
}

void HomeController::goYhNoticeDetails(const std::string& index) {
    if (const HomeYhNotice* notice = itemAt(yhNoticeArray_, index)) push(goodsDetail(notice->goodsId(), 0));
}

void HomeController::goMerchantDetails(const std::string& index) {
    const HomeSupplier* supplier = itemAt(supplierList_, index);
    if (!supplier) return;
    auto detail = std::make_shared<MerchantDetailsController>();
    detail->setMerchantId(supplier->supplierId());
    push(detail);
}

void HomeController::goGoodsDetails(const std::string& index, const std::string& typeStr) {
    const bool deal = typeStr == "0";
    if (const TuanGoods* goods = itemAt(deal ? goodsList_ : shopGoodsList_, index))
        push(goodsDetail(goods->goods_id(), deal ? 0 : 1));
}

void HomeController::goYouhuiDetails(const std::string& index) {
    const HomeYouhui* youhui = itemAt(youhuiList_, index);
    if (!youhui) return;
    auto detail = std::make_shared<YouhuiDetailController>();
    detail->setYouhuiId(youhui->youhuiId());
    push(detail);
}

void HomeController::refreshTableView(const std::string& height) {
    isWebViewDidFinishLoad_ = true;
    myZtHeight_ = textFloatValue(height);
    myTableView_->reloadData();
}

void HomeController::goDetail(const std::string& typeText, const std::string& detailId) {
    Advs link;
    link.setType(textIntValue(typeText));
    link.setData_id(textIntValue(detailId));
    link.setCate_id(textIntValue(detailId));
    didSelect(link);
}

void HomeController::goWebView(const std::string& url) {
    Advs link;
    link.setType(0);
    link.setUrl(url);
    didSelect(link);
}

// ---------------------------------------------------------------------------------------------------------
// Table

int HomeController::numberOfRowsInSection(TableView&, int section) {
    switch (section) {
        case 0: return advMaxHeight_ != 0 ? 1 : 0;
        case 1: return catesList_.empty() ? 0 : 1;
        case 2: return yhNoticeArray_.empty() ? 0 : 1;
        case 3: return ztHtml_.empty() ? 0 : 1;
        case 4: return supplierList_.empty() ? 0 : 1;
        case 5: return static_cast<int>(eventList_.size());
        case 6: return eventList_.empty() ? 0 : 1;
        case 7: return halfRoundedUp(goodsList_.size());
        case 8: return goodsList_.empty() ? 0 : 1;
        case 9: return halfRoundedUp(shopGoodsList_.size());
        case 10: return shopGoodsList_.empty() ? 0 : 1;
        case 11: return halfRoundedUp(youhuiList_.size());
        case 12: return youhuiList_.empty() ? 0 : 1;
        default: return 0;
    }
}

std::optional<double> HomeController::heightForRowAtIndexPath(TableView&, const IndexPath& ip) {
    const double w = screenWidth();
    switch (ip.section) {
        case 0: return advMaxHeight_;
        case 1:
            if (catesList_.size() >= 5) return 0.5 * w;
            return catesList_.empty() ? 0 : 0.25 * w;
        case 2: return yhNoticeArray_.empty() ? 0 : w / 3 * 0.85;
        case 3: return ztHtml_.empty() ? 0 : myZtHeight_;
        case 4: return supplierList_.empty() ? 0 : (w / 3 - 10) * 0.60714 + 40;
        case 5:
            if (eventList_.empty()) return 0;
            return ip.row == static_cast<int>(eventList_.size()) - 1 ? 205 : 195;
        case 7: return goodsList_.empty() ? 0 : (w / 2 - 10) * 0.60714 + 80;
        case 9: return shopGoodsList_.empty() ? 0 : (w / 2 - 10) * 0.60714 + 80;
        case 11: return youhuiList_.empty() ? 0 : (w / 2 - 10) * 0.60714 + 74;
        case 6: case 8: case 10: case 12: return 50;
        default: return 0;
    }
}

std::optional<double> HomeController::heightForHeaderInSection(TableView& table, int section) {
    if (!sectionViews_ || !sectionViews_->headerForSection(section)) return 0;
    return numberOfRowsInSection(table, section) > 0 ? 40 : 0;
}

std::optional<double> HomeController::heightForFooterInSection(TableView& table, int section) {
    if (section < 1 || section > 4) return 0;
    return numberOfRowsInSection(table, section) > 0 ? 10 : 0;
}

std::shared_ptr<View> HomeController::viewForHeaderInSection(TableView&, int section) {
    return sectionViews_ ? sectionViews_->headerForSection(section) : nullptr;
}

std::shared_ptr<View> HomeController::viewForFooterInSection(TableView&, int section) {
    if (section < 1 || section > 4) return nullptr;
    auto spacer = std::make_shared<View>(Rect(0, 0, screenWidth(), 10));
    spacer->setBackgroundColor(Color::clear());
    return spacer;
}

bool HomeController::takeRefreshFlag(int section) {
    auto it = refreshStateDict_.find(std::to_string(section));
    if (it == refreshStateDict_.end() || it->second != "YES") return false;
    refreshStateDict_.erase(it);
    return true;
}

namespace {
std::shared_ptr<TableViewCell> newCell(int section, const std::string& identifier) {
    using Style = TableViewCell::Style;
    switch (section) {
        case 1: return std::make_shared<HomeCatesCell>(Style::Default, identifier);
        case 2: return std::make_shared<HomeYhNoticeCell>(Style::Default, identifier);
        case 3: return std::make_shared<HomeZtCell>(Style::Default, identifier);
        case 4: return std::make_shared<HomeMerchantCell>(Style::Default, identifier);
        case 5: return std::make_shared<HomeEventCell>(Style::Default, identifier);
        case 7: case 9: return std::make_shared<HomeMyTuanCell>(Style::Default, identifier);
        case 11: return std::make_shared<HomeMyYouhuiCell>(Style::Default, identifier);
        default: return std::make_shared<TableViewCell>(Style::Default, identifier);
    }
}
}  // namespace

std::shared_ptr<TableViewCell> HomeController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    const std::string identifier = "CellIdentifier" + std::to_string(ip.section);
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = newCell(ip.section, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        if (auto c = std::dynamic_pointer_cast<HomeCatesCell>(cell)) c->setDelegate(self<HomeCatesCellDelegate>());
        if (auto c = std::dynamic_pointer_cast<HomeYhNoticeCell>(cell)) c->setDelegate(self<HomeYhNoticeCellDelegate>());
        if (auto c = std::dynamic_pointer_cast<HomeZtCell>(cell)) c->setDelegate(self<HomeZtCellDelegate>());
        if (auto c = std::dynamic_pointer_cast<HomeMerchantCell>(cell)) c->setDelegate(self<HomeMerchantCellDelegate>());
        if (auto c = std::dynamic_pointer_cast<HomeMyTuanCell>(cell)) c->setDelegate(self<HomeMyTuanCellDelegate>());
        if (auto c = std::dynamic_pointer_cast<HomeMyYouhuiCell>(cell)) c->setDelegate(self<HomeMyYouhuiCellDelegate>());
    }
    const auto row = static_cast<std::uint64_t>(std::max(0, ip.row));
    // Sections 0 to 4 are filled once per index reply; the others each time a row is shown.
    switch (ip.section) {
        case 0:
            if (takeRefreshFlag(0)) fillAdvertCell(*cell);
            break;
        case 1:
            if (auto c = std::dynamic_pointer_cast<HomeCatesCell>(cell); c && takeRefreshFlag(1)) c->setCellContent(catesList_);
            break;
        case 2:
            if (auto c = std::dynamic_pointer_cast<HomeYhNoticeCell>(cell); c && takeRefreshFlag(2))
                c->setCellContent(yhNoticeArray_, 0);
            break;
        case 3:
            cell->setBackgroundColor(Color::gray(0.93));
            if (auto c = std::dynamic_pointer_cast<HomeZtCell>(cell); c && takeRefreshFlag(3))
                c->setCellContent(ztHtml_, isWebViewDidFinishLoad_);
            break;
        case 4:
            if (auto c = std::dynamic_pointer_cast<HomeMerchantCell>(cell); c && takeRefreshFlag(4))
                c->setCellContent(supplierList_, 0);
            break;
        case 5:
            if (auto c = std::dynamic_pointer_cast<HomeEventCell>(cell); c && row < eventList_.size())
                c->setCellContent(eventList_[row], ip.row, static_cast<std::int64_t>(eventList_.size()));
            break;
        case 7:
        case 9:
            if (auto c = std::dynamic_pointer_cast<HomeMyTuanCell>(cell))
                c->setCellContent(ip.section == 7 ? goodsList_ : shopGoodsList_, row, ip.section == 7 ? "0" : "1");
            break;
        case 11:
            if (auto c = std::dynamic_pointer_cast<HomeMyYouhuiCell>(cell)) c->setCellContent(youhuiList_, row);
            break;
        default:
            if (auto viewAll = sectionViews_->viewAllForSection(ip.section)) {
                cell->setBackgroundColor(Color::clear());
                if (viewAll->superview() != cell->contentView()) {
                    viewAll->removeFromSuperview();
                    cell->contentView()->addSubview(viewAll);
                }
            }
            break;
    }
    return cell;
}

void HomeController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (ip.section == 0) {
        if (advsList_.size() == 1) didSelect(*advsList_.front());
    } else if (ip.section == 5) {
        if (ip.row < 0 || ip.row >= static_cast<int>(eventList_.size())) return;
        auto detail = std::make_shared<EventDetailController>();
        detail->setEvent_id(textIntValue(eventList_[static_cast<std::size_t>(ip.row)]->eventId()));
        push(detail);
    } else if (ip.section == 6 || ip.section == 8 || ip.section == 10 || ip.section == 12) {
        viewAllAction(ip.section);
    }
}

void HomeController::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView != myTableView_.get()) return;
    const double y = scrollView.contentOffset().y;
    // A section header scrolls away with its rows instead of staying pinned at the top.
    if (y >= 0 && y < 40) {
        scrollView.setContentInset(EdgeInsets(-y, 0, 0, 0));
    } else if (y >= 40) {
        scrollView.setContentInset(EdgeInsets(-40, 0, 0, 0));
    }
}

}  // namespace norvi

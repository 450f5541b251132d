/*
 * Drives the member's shop page. viewDidLoad builds a four-section table (background, member row,
 * type menu and paged goods) and starts loading; goods_ asks for each page through loadPage with
 * the current goodsType_. Every reply reaches requestDone, which routes the mall reply to
 * applyMall; applyMall fills the header from user_data and hands deal_list to goods_. Picking a
 * menu item or coming back to the page asks for page 1 again.
 */
#include "affiliate/DistributionShopController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "affiliate/AffiliateTable.h"
#include "affiliate/ShopBackground.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/ImageViewNetstash.h"
#include "core/NetworkManager.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "deals/GoodsDetailController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/JJMenuItem.h"
#include "widgets/ListRowSection.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

// One read serves every page of both goods types; only the type and page arguments differ.
constexpr auto kShopMall = ServerCall::read("uc_fx", "mall");

// Decimal text of an int; 16 bytes hold any 32-bit value with its sign.
std::string shopNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

// goods_ calls loadPage whenever it needs a page and parses rows with readShopGoods; capturing
// this holds because goods_ is a member and dies with the controller.
DistributionShopController::DistributionShopController()
    : goods_([this](int page) { loadPage(page); }, AffiliateTable::readShopGoods) {}

DistributionShopController::~DistributionShopController() = default;

void DistributionShopController::loadView() {
    tableView_ = AffiliateTable::make();
    setView(tableView_);
}

void DistributionShopController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Must come first: ShopBackground below takes topImgView_, which initMyView creates.
    initMyView();
    background_ = std::make_shared<ShopBackground>(weakSelf<ViewController>(), topImgView_,
                                                   ShopBackground::BarAfterPick::StaysHidden);

    // Row closures keep only a weak reference, so a tap or data request after the controller is
    // gone does nothing.
    auto weak = weakSelf<DistributionShopController>();
    table_ = std::make_shared<SectionTable>();
    ViewRowSection::Look top{150, TableViewCell::AccessoryType::None, std::nullopt, false};
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier0", topImgView_, top, [weak] {
        if (auto s = weak.lock()) s->background_->choose();
    }));
    ViewRowSection::Look member{60, TableViewCell::AccessoryType::None, Color::rgb(250, 238, 238), false};
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier1", memberRow_, member));
    ViewRowSection::Look menu{40, TableViewCell::AccessoryType::None, std::nullopt, false};
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier2", menuVC_->view(), menu));
    // The goods section fetches goods_ on each use and gets null once the controller is gone.
    table_->add(AffiliateTable::shopGoods(
        "CellIdentifier3",
        [weak]() -> const PagedRows<DistributionShop>* {
            auto s = weak.lock();
            return s ? &s->goods_ : nullptr;
        },
        [weak](int row) {
            if (auto s = weak.lock()) s->openGoods(row);
        }));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    goods_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    goods_.reload();
}

void DistributionShopController::initMyView() {
    const double W = Screen::main().bounds().width();
    topImgView_ = std::make_shared<ImageView>(Rect(0, 0, W, 150));
    topImgView_->setClipsToBounds(true);

    memberRow_ = std::make_shared<View>(Rect(0, 0, W, 60));
    headImgView_ = std::make_shared<ImageView>(Rect(20, 5, 50, 50));
    headImgView_->setCornerRadius(25);
    headImgView_->setClipsToBounds(true);
    headImgView_->setBorderWidth(2);
    headImgView_->setBorderColor(Color::white());
    memberRow_->addSubview(headImgView_);
    userNameLabel_ = homerow::makeLabel(Rect(90, 19, 200, 21), 14, Color::black());
    memberRow_->addSubview(userNameLabel_);
    memberRow_->addSubview(homerow::makeLine(Rect(0, 0, W, 0.5)));
    memberRow_->addSubview(homerow::makeLine(Rect(0, 60, W, 0.5)));

    // Item 0 is type "0" and item 1 type "1"; topMenu maps the index.
    menuVC_ = JJTopMenuViewController::initWithMenuItems(
        {JJMenuItem::initWithTitle("团购精品", nullptr, ""), JJMenuItem::initWithTitle("商城热销", nullptr, "")},
        Theme::accent(), Theme::accent(), Color::gray(0.24));
    menuVC_->view()->setFrame(Rect(0, 0, W, 40));
    menuVC_->setDelegate(weakSelf<JJTopMenuDelegate>());
}

void DistributionShopController::viewWillAppear(bool) {
    // Only inside a SwitchdeckController; viewWillDisappear shows the tab bar again.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

void DistributionShopController::viewWillDisappear(bool) {
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

void DistributionShopController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Page 1 again, whose rows replace the list, so no page shows twice.
    if (!isFirst_) goods_.askPage(1);
    // The first appearance skips the refetch, since viewDidLoad has just loaded.
    isFirst_ = false;
}

void DistributionShopController::topMenu(JJTopMenuViewController&, std::uint64_t index) {
    // Any index but 1 gives "0", e.g. 0 or an out-of-range 5.
    goodsType_ = index == 1 ? "1" : "0";
    goods_.askPage(1);
}

void DistributionShopController::loadPage(int page) {
    // Each page request shows the overlay; requestDone hides it once nothing is in flight.
    overlay_.show(view());
    requests_.send(kShopMall, {{"type", goodsType_}, {"page", shopNumber(page)}});
}

void DistributionShopController::openGoods(int row) {
    const DistributionShop* item = goods_.row(row);
    // row gives null for an index it does not hold, and the tap then does nothing.
    if (!item) return;
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setGoodId(shopNumber(item->ds_id()));
    // The detail takes the type as a number: "1" becomes 1, anything else 0.
    detail->setType(goodsType_ == "1" ? 1 : 0);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void DistributionShopController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionShopController;
    // Static, so the table is built on the first reply and shared by all instances; the mall route
    // requires sign-in.
    static const ReplyRoutes<C> routes{{{kShopMall.ctl, kShopMall.act, &C::applyMall, SignIn::Required}},
                                       NoReply::alert()};
    // Hidden only when no request is left, so overlapping page requests share one overlay.
    if (!requests_.reads().isRequestInFlight()) overlay_.hide();
    routes.dispatch(*this, reply);
    // goods_ hears the end after dispatch has stored the rows, and only once no request remains.
    if (!requests_.reads().isRequestInFlight()) goods_.requestEnded();
}

void DistributionShopController::applyMall(const nlohmann::json& reply) {
    const auto empty = nlohmann::json::object();
    const auto found = reply.find("user_data");
    // A missing or non-object user_data is replaced by an empty object, so the toString lookups
    // below never read another JSON type.
    const nlohmann::json& user = found != reply.end() && found->is_object() ? *found : empty;
    const std::string title = toString(user, "user_name") + "的小店";
    userNameLabel_->setText(title);
    setTitle(title);
    fxMallBg_ = toString(user, "fx_mall_bg");
    background_->showStored(fxMallBg_);
    ImageViewNetstash::setImageWithURL(headImgView_, toString(user, "user_avatar"), nullptr,
                                       ImageLoadOptions::RetryFailed);
    // A reply without its list empties the rows; the header, the menu and the pull-down stay.
    goods_.acceptListAt(reply, "deal_list");
}

}  // namespace norvi

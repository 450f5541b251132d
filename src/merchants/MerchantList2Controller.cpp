/*
 * The store list screen pages the current city's self-service stores through merchantArray_. That
 * object asks for each page through loadNetData and turns the reply's "item" entries into Merchant
 * rows. Every reply arrives at requestDone, which routes it by ctl and act to applyStores or
 * applyAutoOrder. It then settles the overlay, the list's indicators and the locator. The scanner
 * hands a scanned store to autoOrder, which fills and opens the dialog. A confirmed amount goes
 * out as a separate action, and its success pushes the order screen.
 */
#include "merchants/MerchantList2Controller.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "merchants/AutoOrderDialog.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantList2Cell.h"
#include "orders/OrderDetailController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/ListScreenViews.h"
#include "widgets/MyZBarController.h"

namespace norvi {

namespace {

// One page of the city's self-service stores; the act-only family carries no ctl.
constexpr auto kAutoOrderStores = ServerCall::read("", "merchantlist");
// The self-service order: never cached, on the action object, so a reload cannot cancel it.
constexpr auto kPlaceAutoOrder = ServerCall::action("", "auto_order");

constexpr const char* kStoreCellId = "MerchantList2Cell";
constexpr double kSearchBarHeight = 46;
constexpr double kScanButtonSide = 21;

// Positions go out as "%f" of the stored float.
std::string positionText(float v) {
    // 64 bytes hold the longest "%f" of any float: 39 integer digits, a sign and six decimals come
    // to 47 characters. For example, 31.5f is sent as "31.500000".
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

}  // namespace

// The list gets two callbacks. The first is the page loader, which receives the page number the
// list wants. The second is the parser, which reads a reply's "item" array into Merchant rows.
MerchantList2Controller::MerchantList2Controller()
    : merchantArray_([this](int page) { loadNetData(page); },
                     [](const nlohmann::json& reply) { return readList<Merchant>(reply, "item"); }) {}

MerchantList2Controller::~MerchantList2Controller() {
    // locator_ is only created in viewDidLoad, so a controller whose view never loaded has none to
    // leave.
    if (locator_) locator_->leave();
}

void MerchantList2Controller::loadView() {
    const double W = Screen::main().bounds().width();
    // The table sits below a 46-point band that holds the search field and button, each 30 high at
    // y 8.
    auto views = ListScreenViews::make(kSearchBarHeight, 160);
    myTableView_ = views.table;
    emptyImg_ = views.emptyPicture;

    // The field ends at W - 70. The button runs from W - 65 to W - 10, leaving a 5-point gap and a
    // 10-point right margin.
    searchFiele_ = std::make_shared<TextField>(Rect(10, 8, W - 80, 30));
    searchFiele_->setPlaceholder(kKeywordPrompt);
    searchFiele_->setFont(Font::systemFont(14));
    searchFiele_->setBorderStyle(TextField::BorderStyle::RoundedRect);
    views.root->addSubview(searchFiele_);
    searchButton_ = std::make_shared<Button>(Rect(W - 65, 8, 55, 30));
    searchButton_->setTitle(std::string("搜索"), ControlState::Normal);
    views.root->addSubview(searchButton_);
    setView(views.root);
}

void MerchantList2Controller::viewDidLoad() {
    navigationItem().setTitle(std::string("商家"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    EdgeInsets inset = myTableView_->contentInset();
    // The 30-point bottom inset lets the last row scroll clear of the lower edge.
    inset.bottom = 30;
    myTableView_->setContentInset(inset);

    // Both button targets keep only a weak pointer and lock it on each tap, so a tap that comes
    // after the controller is gone does nothing.
    std::weak_ptr<MerchantList2Controller> weak = weakSelf<MerchantList2Controller>();
    searchButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->searchAction();
        },
        ControlEvent::TouchUpInside);
    auto scan = std::make_shared<Button>(Rect(0, 0, kScanButtonSide, kScanButtonSide));
    scan->setImage(Image::named("ico_qrcode.png"), ControlState::Normal);
    scan->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->scanAction();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(scan));

    // Only the position is wanted here: places found are not taken.
    locator_ = std::make_shared<PlaceLocator>(weakSelf<PlaceLocatorDelegate>());
    locator_->setTakesPlaces(false);

    // The dialog is laid over this view and the table. Its delegate callback autoOrderConfirmed
    // sends the order.
    autoOrderDialog_ = AutoOrderDialog::make(view(), myTableView_, AutoOrderDialog::kListFieldCornerRadius);
    autoOrderDialog_->setDelegate(weakSelf<AutoOrderDialogDelegate>());

    // The table and empty picture must be attached before reload, so the first page's rows or the
    // empty state have somewhere to show. reload then asks for page 1 through loadNetData.
    merchantArray_.attach(myTableView_, emptyImg_, PagedList::Paging::Pages);
    merchantArray_.reload();
}

// Every appearance restarts locating for kLocateSeconds (15).
void MerchantList2Controller::viewWillAppear(bool) { locator_->startFor(kLocateSeconds); }

void MerchantList2Controller::viewWillDisappear(bool) {
    if (locator_) locator_->leave();
}

// The keyword is read when the request is built in loadNetData, so reloading is enough to search
// for the field's current text.
void MerchantList2Controller::searchAction() { merchantArray_.reload(); }

// Without a navigation controller the scan button does nothing. The scanner reports a scanned
// store back through autoOrder.
void MerchantList2Controller::scanAction() {
    auto nav = navigationController();
    if (!nav) return;
    auto scanner = std::make_shared<MyZBarController>();
    scanner->setIsMerchantList2(true);
    scanner->setDelegate(weakSelf<MyZBarDelegate>());
    nav->pushViewController(scanner, true);
}

std::optional<std::string> MerchantList2Controller::keyword() const {
    const std::string& text = searchFiele_->text();
    // A field left at its prompt counts as empty, so no keyword goes out for it.
    if (text.empty() || text == kKeywordPrompt) return std::nullopt;
    return text;
}

// Every page request restarts the locator. The city and position sent are whatever GlobalVariables
// holds at this moment. All values go as text: page 2 becomes "2".
void MerchantList2Controller::loadNetData(int page) {
    locator_->start();
    const auto& app = GlobalVariables::sharedInstance();
    nlohmann::json args = {
        {"is_auto_order", "1"},
        {"cur_city_id", std::to_string(app.curCityID())},
        {"m_latitude", positionText(app.latitude())},
        {"m_longitude", positionText(app.longitude())},
        {"page", std::to_string(page)},
    };
    // The keyword entry is added only when keyword() yields one, so an empty search sends the same
    // arguments as the first load.
    if (auto word = keyword()) args["keyword"] = GlobalVariables::toValue(word);
    requests_.send(kAutoOrderStores, args);
}

void MerchantList2Controller::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = MerchantList2Controller;
    // The route table is built once for all instances. dispatch picks the handler whose ctl and
    // act match the reply.
    static const ReplyRoutes<C> routes{{{kPlaceAutoOrder.ctl, kPlaceAutoOrder.act, &C::applyAutoOrder},
                                        {kAutoOrderStores.ctl, kAutoOrderStores.act, &C::applyStores}},
                                       NoReply::alert()};
    // This holds the controller alive until requestDone returns, whatever the handlers do to its
    // other owners.
    auto keep = shared_from_this();
    // The order's overlay goes with the order's reply, not with a page that comes in meanwhile.
    if (!requests_.isActionInFlight()) hideProgress();
    routes.dispatch(*this, reply);
    // The list's indicators end with the list's own request: an order reply leaves a loading page alone.
    if (!requests_.reads().isRequestInFlight()) merchantArray_.requestEnded();
    // Each reply schedules locating to stop kLocateAfterReplySeconds (10) later.
    locator_->scheduleStop(kLocateAfterReplySeconds);
}

void MerchantList2Controller::applyStores(const nlohmann::json& reply) { merchantArray_.acceptPage(reply); }

// The reply's "id" is kept as the location sent with the order later. The dialog's frame is set
// before it opens.
void MerchantList2Controller::autoOrder(const nlohmann::json& reply) {
    autoOrderDialog_->setTitle(toString(reply, "name"));
    autoOrderDialog_->setDescribe(toString(reply, "mobile_brief"));
    autoOrderLocationId_ = toString(reply, "id");
    autoOrderDialog_->setAutoOrderFrame();
    autoOrderDialog_->open();
}

void MerchantList2Controller::autoOrderConfirmed(const std::string& money) {
    // An order still on its way is neither ended nor doubled by another: send refuses it.
    if (!requests_.send(kPlaceAutoOrder, {{"location_id", autoOrderLocationId_}, {"money", money}})) return;
    // Any overlay still up is hidden first, so only the order's overlay shows. That overlay
    // removes itself from its superview when hidden.
    hideProgress();
    overlay_.show(view()).setRemoveFromSuperViewOnHide(true);
}

void MerchantList2Controller::applyAutoOrder(const nlohmann::json& reply) {
    // Any "return" other than 1 counts as a failure: the server's "info" text is shown and no
    // order screen opens.
    if (toInt(reply, "return") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    // The dialog stays open underneath: coming back shows it with the same amount.
    openOrder(toString(reply, "order_id"));
}

// The new order opens on top of the list; the dialog stays underneath for the way back.
void MerchantList2Controller::openOrder(const std::string& orderId) {
    // The order id is kept even when there is no navigation controller to push the order screen.
    placedOrderId_ = orderId;
    auto order = std::make_shared<OrderDetailController>();
    order->setOrderId(orderId);
    if (auto nav = navigationController()) nav->pushViewController(order, true);
}

void MerchantList2Controller::hideProgress() { overlay_.hide(); }

int MerchantList2Controller::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(merchantArray_.rowCount());
}

std::shared_ptr<TableViewCell> MerchantList2Controller::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    // Cells are reused under kStoreCellId. A new one is made when none is free or the one dequeued
    // is not a MerchantList2Cell.
    auto cell = std::dynamic_pointer_cast<MerchantList2Cell>(table.dequeueReusableCellWithIdentifier(kStoreCellId));
    if (!cell) cell = std::make_shared<MerchantList2Cell>(kStoreCellId);
    if (const Merchant* merchant = merchantArray_.row(ip.row)) cell->setCellContent(*merchant);
    return cell;
}

std::optional<double> MerchantList2Controller::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // Every row has the cell's fixed 91-point height.
    return MerchantList2Cell::kRowHeight;
}

void MerchantList2Controller::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    // A row the list cannot supply, or a screen with no navigation controller, opens nothing.
    const Merchant* merchant = merchantArray_.row(ip.row);
    auto nav = navigationController();
    if (!merchant || !nav) return;
    auto detail = std::make_shared<MerchantDetailsController>();
    detail->setMerchantId(merchant->merchant_id());
    nav->pushViewController(detail, true);
}

}  // namespace norvi

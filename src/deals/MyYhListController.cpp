/*
 * Lists the coupons the member has claimed, page by page. The PagedRows member asks loadNetData
 * for a page, and requestDone routes the reply to applyCoupons and then ends the request; the
 * table reads its rows from the same list. Each row cell reports taps on its logo and its serial
 * button back here by row number: the logo opens the coupon's detail screen, and the button shows
 * the serial in an alert. The route has no sign-in requirement, and an empty list hides the table.
 */
#include "deals/MyYhListController.h"

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/MyYouhuiListItem.h"
#include "deals/YouhuiDetailController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

namespace {

// One page of the member's claimed coupons; no act.
constexpr auto kClaimedCoupons = ServerCall::read("uc_youhui");
// The same identifier MyYouhuiListItem's constructor passes, so dequeued cells match it.
constexpr const char* kClaimedCouponCellId = "MyYouhuiListItem";

}  // namespace

// The list fetches through loadNetData and reads each reply's "item" array into MyYouhuiList rows;
// the captured this holds because the list is a member.
MyYhListController::MyYhListController()
    : youhuiList_([this](int page) { loadNetData(page); },
                  [](const nlohmann::json& reply) { return readList<MyYouhuiList>(reply, "item"); }) {}

MyYhListController::~MyYhListController() = default;

void MyYhListController::loadView() {
    // The empty picture's place is fixed at 120 here, where the lucky-draw list computes it from
    // the screen height.
    auto views = ListScreenViews::make(0, 120);
    tableView_ = views.table;
    empty_image_ = views.emptyPicture;
    setView(views.root);
}

void MyYhListController::viewDidLoad() {
    navigationItem().setTitle(std::string("我的优惠券"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    tableView_->setPagingEnabled(false);
    // Keeps the table's other insets and adds 20 points at the bottom only.
    EdgeInsets inset = tableView_->contentInset();
    inset.bottom = 20;
    tableView_->setContentInset(inset);
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
    tableView_->setDataSource(weakSelf<TableViewDataSource>());

    // attach must come before setEmptyHidesTable and reload; no footer mode is given here.
    youhuiList_.attach(tableView_, empty_image_, PagedList::Paging::Pages);
    youhuiList_.setPageNumber(PagedList::PageNumber::FromReply);
    // With no rows the table is hidden, leaving the empty picture in its place.
    youhuiList_.setEmptyHidesTable(true);
    youhuiList_.reload();
}

void MyYhListController::viewWillDisappear(bool) { youhuiList_.header()->endRefreshing(); }

void MyYhListController::loadNetData(int page) { requests_.send(kClaimedCoupons, {{"page", std::to_string(page)}}); }

void MyYhListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MyYhListController> routes{
        {{kClaimedCoupons.ctl, kClaimedCoupons.act, &MyYhListController::applyCoupons}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after dispatch whichever route was taken, so the list learns the request is over.
    youhuiList_.requestEnded();
}

// Any routed reply goes to acceptPage, with or without entries.
void MyYhListController::applyCoupons(const nlohmann::json& reply) { youhuiList_.acceptPage(reply); }

// The row comes from the tapped button's tag; if row() gives null or there is no navigation
// controller, nothing happens.
void MyYhListController::imagePressed(int row) {
    const MyYouhuiList* coupon = youhuiList_.row(row);
    auto nav = navigationController();
    if (!coupon || !nav) return;
    auto detail = std::make_shared<YouhuiDetailController>();
    detail->setYouhuiId(coupon->yh_id());
    nav->pushViewController(detail, true);
}

void MyYhListController::rightPressed(int row) {
    // e.g. a yl_sn of "8812" shows the alert "序列号：8812".
    if (const MyYouhuiList* coupon = youhuiList_.row(row)) NorviMessage::alert("序列号：" + coupon->yl_sn());
}

int MyYhListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(youhuiList_.rowCount()); }

std::shared_ptr<TableViewCell> MyYhListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell =
        std::dynamic_pointer_cast<MyYouhuiListItem>(table.dequeueReusableCellWithIdentifier(kClaimedCouponCellId));
    if (!cell) cell = std::make_shared<MyYouhuiListItem>();
    // The delegate is set on every use, since the cell may be new; passing ip.row makes the
    // buttons' tags match the row.
    cell->setDelegate(weakSelf<MyYouhuiListItemDelegate>());
    if (const MyYouhuiList* coupon = youhuiList_.row(ip.row)) cell->setCellContent(*coupon, ip.row);
    return cell;
}

std::optional<double> MyYhListController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return MyYouhuiListItem::kRowHeight;
}

}  // namespace norvi

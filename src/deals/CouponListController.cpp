/*
 * Runs one tab of the member's voucher list. Pages of vouchers are fetched for the current status
 * and shown as fixed 90-point rows. The PagedRows member asks for a page through loadNetData.
 * requestDone routes the reply to applyCoupons, which adds the page, and then always tells the
 * list the request ended. loadView makes the table before viewDidLoad attaches the controller as
 * request, data-source and table delegate and starts the list. A tapped row is handed to the weak
 * delegate.
 */
#include "deals/CouponListController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/CouponListControllerDelegate.h"
#include "deals/CouponListRow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListTabs.h"

namespace norvi {

namespace {

// The member's vouchers in one state, page by page; no act.
constexpr auto kMyCoupons = ServerCall::read("uc_coupon");

// 16 characters hold any 32-bit int; the longest is -2147483648, which is 11 characters plus the
// terminator.
std::string couponListNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

// The first callback fetches the requested page; the second turns a reply's "item" array into
// Coupons.
CouponListController::CouponListController()
    : coupons_([this](int page) { loadNetData(page); },
               [](const nlohmann::json& reply) { return readList<Coupon>(reply, "item"); }) {}

CouponListController::~CouponListController() = default;

void CouponListController::loadView() {
    myTableView_ = ListTabs::makeListTable(emptyImg_);
    setView(myTableView_);
}

void CouponListController::viewDidLoad() {
    // Replies to requests_ arrive in requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    // The footer is hidden once the last page is in.
    ListTabs::startList(coupons_, myTableView_, emptyImg_, PagedList::FooterEnd::Hide);
}

void CouponListController::viewWillAppear(bool) {
    Rect frame = view()->frame();
    frame.size.height = Screen::main().applicationFrame().height() - 50;
    view()->setFrame(frame);
}

void CouponListController::loadNetData(int page) {
    // The tab's status goes as "tag", next to the page number, both as decimal text.
    requests_.send(kMyCoupons, {{"tag", couponListNumber(status_)}, {"page", couponListNumber(page)}});
}

void CouponListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once for all controllers. Only the voucher read is routed, to applyCoupons; a
    // signed-out reply only alerts, and an empty reply shows an alert.
    static const ReplyRoutes<CouponListController> routes{
        {{kMyCoupons.ctl, kMyCoupons.act, &CouponListController::applyCoupons, SignIn::AlertOnly}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after dispatch whatever the reply, including a null one from a failed request.
    coupons_.requestEnded();
}

void CouponListController::applyCoupons(const nlohmann::json& reply) { coupons_.acceptPage(reply); }

int CouponListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(coupons_.rowCount()); }

std::shared_ptr<TableViewCell> CouponListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    // The trailing blank belongs to the id.
    static const std::string kReuseId = "CouponListRowCellIdentifier ";
    auto cell = std::dynamic_pointer_cast<CouponListRow>(table.dequeueReusableCellWithIdentifier(kReuseId));
    if (!cell) {
        cell = std::make_shared<CouponListRow>(TableViewCell::Style::Default, kReuseId);
        // Only new cells get this; a dequeued cell already has it.
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // A row past the loaded vouchers leaves the cell as it was dequeued. The height setCellContent
    // returns is unused, because heightForRowAtIndexPath answers 90.
    if (const Coupon* coupon = coupons_.row(ip.row)) cell->setCellContent(*coupon, ip.row);
    return cell;
}

void CouponListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const Coupon* coupon = coupons_.row(ip.row);
    if (!coupon) return;
    // If the delegate is gone, the tap does nothing.
    if (auto d = delegate()) d->goto_coupon_detail(*coupon);
}

}  // namespace norvi

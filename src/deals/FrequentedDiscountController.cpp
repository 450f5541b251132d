/*
 * Shows the member's frequented places and deletes one on request. Listing and deleting both go
 * through loadNetData, which raises a loading overlay and sends the same request with `del_id`.
 * Since both calls share ctl and act, either reply reaches applyPlaces. applyPlaces replaces the
 * list and shows either the table or the empty picture. Cells report delete taps back through the
 * UserFrequentedItemDelegate interface.
 */
#include "deals/FrequentedDiscountController.h"

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/UserFrequentedItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

namespace {

// The member's places, cached like any read; the act-only family carries no ctl.
constexpr auto kPlaces = ServerCall::read("", "userfrequentedlist");
// The same request naming a place to delete: an action, so an old answer is never shown as this delete's.
constexpr auto kDeletePlace = ServerCall::action("", "userfrequentedlist");
constexpr const char* kPlaceCellId = "UserFrequentedItem";

}  // namespace

FrequentedDiscountController::FrequentedDiscountController() = default;

FrequentedDiscountController::~FrequentedDiscountController() = default;

void FrequentedDiscountController::loadView() {
    auto views = ListScreenViews::make(0, 120);
    tableView_ = views.table;
    empty_image_ = views.emptyPicture;
    setView(views.root);
}

void FrequentedDiscountController::viewDidLoad() {
    navigationItem().setTitle(std::string("常去地点"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The picture stays hidden until a reply shows an empty list.
    empty_image_->setHidden(true);
    tableView_->setPagingEnabled(false);
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
    tableView_->setDataSource(weakSelf<TableViewDataSource>());
    // The first load only lists, sending "0".
    loadNetData(kListOnly);
}

void FrequentedDiscountController::didReceiveMemoryWarning() {
    addrList_.clear();
    if (tableView_) tableView_->reloadData();
}

void FrequentedDiscountController::loadNetData(const std::string& del_id) {
    // An overlay left from an earlier request goes before the new one shows, so only one stands.
    hideProgress();
    ProgressHUD& hud = overlay_.show(view());
    // The hidden overlay also leaves the view.
    hud.setRemoveFromSuperViewOnHide(true);
    hud.setLabelText("正在加载...");
    empty_image_->setHidden(true);
    // The id is compared as text, so only exactly "0" lists; "00" would go out as a delete.
    if (del_id == kListOnly)
        requests_.send(kPlaces, {{"del_id", del_id}});
    else
        requests_.send(kDeletePlace, {{"del_id", del_id}});
}

void FrequentedDiscountController::del_user_frequented_item(const std::string& placeId) {
    // No confirmation is asked. An id that names no place would only list the places again.
    if (placeId.empty() || placeId == kListOnly) return;
    loadNetData(placeId);
}

void FrequentedDiscountController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<FrequentedDiscountController> routes{
        {{kPlaces.ctl, kPlaces.act, &FrequentedDiscountController::applyPlaces}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // The overlay stays while the other request (a load beside a delete) is still out.
    if (!requests_.isRequestInFlight()) hideProgress();
}

void FrequentedDiscountController::applyPlaces(const nlohmann::json& reply) {
    // The reply's "item" replaces the whole list; nothing of the old list is kept.
    addrList_ = readList<UserFrequented>(reply, "item");
    const bool empty = addrList_.empty();
    // Exactly one of the picture and the table is visible after each reply.
    empty_image_->setHidden(!empty);
    tableView_->setHidden(empty);
    tableView_->reloadData();
}

void FrequentedDiscountController::hideProgress() { overlay_.hide(); }

// One section; its rows are the places held now, none after a memory warning.
int FrequentedDiscountController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(addrList_.size()); }

std::shared_ptr<TableViewCell> FrequentedDiscountController::cellForRowAtIndexPath(TableView& table,
                                                                                   const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<UserFrequentedItem>(table.dequeueReusableCellWithIdentifier(kPlaceCellId));
    if (!cell) cell = std::make_shared<UserFrequentedItem>();
    // The delegate is set on every use, reused cells included.
    cell->setDelegate(weakSelf<UserFrequentedItemDelegate>());
    // A row outside the list leaves the cell as it was.
    if (ip.row >= 0 && static_cast<std::size_t>(ip.row) < addrList_.size())
        cell->setCellContent(addrList_[static_cast<std::size_t>(ip.row)]);
    return cell;
}

}  // namespace norvi

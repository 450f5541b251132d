/*
 * Shows one kind of the user's collections as a paged table and hands taps to a delegate. type_
 * picks the entry of kCollectionKinds that gives the request, the reply key and the cell reuse id.
 * It also picks which record type the page parser reads, so it has to stay fixed once pages are
 * asked for. PagedRows calls loadNetData for a page; requestDone routes the uc_collect reply to
 * applyCollections, which passes it to PagedRows, and requestEnded runs after each reply.
 */
#include "account/CollectionListController.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/CollectionListControllerDelegate.h"
#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/EventCell.h"
#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "platform/foundation/Coordinate.h"
#include "platform/services/MapProjection.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "widgets/ListTabs.h"

namespace norvi {

namespace {

// The user's collections, one act per kind; the reply names its list by kind too.
struct CollectionKind {
    ServerCall call;
    const char* listKey;
    const char* reuseId;
};

// By type: 0 deals and goods, 1 coupons, 2 (and any other type) events. The reuse ids are the cells' own,
// trailing blanks included.
constexpr CollectionKind kCollectionKinds[] = {
    {ServerCall::read("uc_collect", "index"), "goods_list", "GoodsListCellIdentifier "},
    {ServerCall::read("uc_collect", "youhui_collect"), "youhui_list", "HomeYouhuiCellIdentifier "},
    {ServerCall::read("uc_collect", "event_collect"), "event_list", "EventItemIdentifier"},
};

// Any type other than 0 or 1 maps to the events entry: -1 and 7 both give index 2, so the index
// never leaves the array.
const CollectionKind& collectionKind(std::int32_t type) { return kCollectionKinds[type == 0 ? 0 : type == 1 ? 1 : 2]; }

std::string collectionNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// readList<T> reads the records under the key, and each one is moved into the Item variant as
// alternative T.
template <typename T>
std::vector<CollectionListController::Item> readCollected(const nlohmann::json& reply, const char* key) {
    std::vector<CollectionListController::Item> items;
    for (T& record : readList<T>(reply, key)) items.emplace_back(std::move(record));
    return items;
}

}  // namespace

// The first function asks for a page by its number; the second turns a reply into rows, choosing
// the record type by type_ at the moment the reply arrives.
CollectionListController::CollectionListController()
    : items_([this](int page) { loadNetData(collectionNumber(page)); },
             [this](const nlohmann::json& reply) {
                 const char* key = collectionKind(type_).listKey;
                 if (type_ == 0) return readCollected<TuanGoods>(reply, key);
                 if (type_ == 1) return readCollected<HomeYouhui>(reply, key);
                 return readCollected<HomeEvent>(reply, key);
             }) {}

CollectionListController::~CollectionListController() = default;

void CollectionListController::loadView() {
    myTableView_ = ListTabs::makeListTable(emptyImg_);
    setView(myTableView_);
}

void CollectionListController::viewDidLoad() {
    navigationItem().setTitle(std::string("我的收藏"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    // The reply says which page it is: only its own page 1 starts the list over; one that names no page
    // (page 0) follows the rows already shown, whichever page was asked.
    items_.setReplace(PagedList::Replace::ReplyPageOne);
    ListTabs::startList(items_, myTableView_, emptyImg_, PagedList::FooterEnd::LastPageNote);
}

void CollectionListController::viewWillDisappear(bool) {
    // Ends a pull-down refresh that is still showing when the tab goes away.
    if (items_.header()) items_.header()->endRefreshing();
}

void CollectionListController::loadNetData(const std::string& page) {
    const CollectionKind& kind = collectionKind(type_);
    // listType_ is set before the request goes out, so applyCollections looks under the key of the
    // list just asked for.
    listType_ = kind.listKey;
    requests_.send(kind.call, {{"page", page}});
}

void CollectionListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The three kinds share a ctl; each list screen sends one act only, so any uc_collect reply is its own.
    static const ReplyRoutes<CollectionListController> routes{
        {{"uc_collect", "", &CollectionListController::applyCollections, SignIn::Required}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // requestEnded runs after every call, whatever the routes did with the reply, including a
    // missing one.
    items_.requestEnded();
}

void CollectionListController::applyCollections(const nlohmann::json& reply) {
    // A reply without the list empties the tab; its pull-down stays, so a later one can fill it again.
    const auto list = reply.find(listType_);
    // A missing key and a JSON null under it are treated the same.
    if (list == reply.end() || list->is_null()) {
        items_.acceptNoList();
        return;
    }
    items_.acceptPage(reply);
}

std::int32_t CollectionListController::distanceTo(float ypoint, float xpoint) {
    const auto& app = GlobalVariables::sharedInstance();
    // Both places go through the map projection with latitude first, so the item's ypoint takes
    // the latitude slot and xpoint the longitude.
    const MapPoint user = MapProjection::pointForCoordinate(Coordinate{app.latitude(), app.longitude()});
    const MapPoint item = MapProjection::pointForCoordinate(Coordinate{ypoint, xpoint});
    const double metres = MapProjection::metersBetweenPoints(user, item);
    if (!std::isfinite(metres) || metres < 0) return 0;
    // The cast truncates: 1234.9 metres becomes 1234.
    return static_cast<std::int32_t>(metres);
}

std::string CollectionListController::itemId(int row) const {
    const Item* item = items_.row(row);
    if (!item) return {};
    // Goods ids are numbers and are written out as decimal text; coupon and event ids are already
    // text.
    if (const auto* goods = std::get_if<TuanGoods>(item)) return collectionNumber(goods->goods_id());
    if (const auto* youhui = std::get_if<HomeYouhui>(item)) return youhui->youhuiId();
    // A row that is neither goods nor a coupon holds the third alternative, so std::get cannot
    // fail here.
    return std::get<HomeEvent>(*item).eventId();
}

int CollectionListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(items_.rowCount()); }

std::shared_ptr<TableViewCell> CollectionListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    const std::string reuseId = collectionKind(type_).reuseId;
    // A reused cell of another class, or no cell at all, fails the cast below, and a new cell is
    // made with the same reuse id.
    auto reused = table.dequeueReusableCellWithIdentifier(reuseId);
    const Item* item = items_.row(ip.row);
    std::shared_ptr<TableViewCell> cell;
    if (type_ == 0) {
        auto row = std::dynamic_pointer_cast<HomeTuanCell>(reused);
        if (!row) row = std::make_shared<HomeTuanCell>(TableViewCell::Style::Default, reuseId);
        // A row outside the list, or an item of another kind, leaves the cell's content unfilled.
        if (const auto* goods = item ? std::get_if<TuanGoods>(item) : nullptr)
            row->setCellContent(*goods, distanceTo(goods->ypoint(), goods->xpoint()));
        cell = row;
    } else if (type_ == 1) {
        auto row = std::dynamic_pointer_cast<HomeYouhuiCell>(reused);
        if (!row) row = std::make_shared<HomeYouhuiCell>(TableViewCell::Style::Default, reuseId);
        if (const auto* youhui = item ? std::get_if<HomeYouhui>(item) : nullptr)
            row->setCellContent(*youhui, distanceTo(youhui->ypoint(), youhui->xpoint()));
        cell = row;
    } else {
        auto row = std::dynamic_pointer_cast<EventCell>(reused);
        if (!row) row = std::make_shared<EventCell>(TableViewCell::Style::Default, reuseId);
        if (const auto* event = item ? std::get_if<HomeEvent>(item) : nullptr) row->setCellContent(*event);
        cell = row;
    }
    // Rows show no highlight; a tap still reaches didSelectRowAtIndexPath.
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void CollectionListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (!items_.row(ip.row)) return;
    // The type goes to the delegate as decimal text along with the id.
    if (auto d = delegate()) d->goCollectionDetail(itemId(ip.row), collectionNumber(type_));
}

}  // namespace norvi

/*
 * Lists the member's events in one state, a page at a time. The PagedRows member fetches a page by
 * calling loadNetData with the page number as text, and each request also carries the state and
 * the current coordinates. requestDone routes the reply to applyEvents, which hands the list
 * either the page or the lack of one; only then is the list told that the request ended. The table
 * reads its rows from the list, and a tapped row that has an event id goes to the delegate.
 */
#include "deals/EventListController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/EventListControllerDelegate.h"
#include "deals/MyEventCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListTabs.h"

namespace norvi {

namespace {

// The member's events in one state, page by page; no act.
constexpr auto kMyEvents = ServerCall::read("uc_event");

// Page numbers and the state go out as decimal text, e.g. 12 becomes "12"; 16 bytes hold any int.
std::string eventListNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// %f writes six decimals: 31.5 becomes "31.500000".
std::string eventListCoordinate(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

}  // namespace

EventListController::EventListController()
    : events_([this](int page) { loadNetData(eventListNumber(page)); },
              [](const nlohmann::json& reply) { return readList<HomeEvent>(reply, "item"); }) {}

EventListController::~EventListController() = default;

void EventListController::loadView() {
    myTableView_ = ListTabs::makeListTable(emptyImg_);
    setView(myTableView_);
}

void EventListController::viewDidLoad() {
    // Every delegate and data source gets a weak link, so none of them keeps this screen alive.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    ListTabs::startList(events_, myTableView_, emptyImg_, PagedList::FooterEnd::LastPageNote);
}

void EventListController::loadNetData(const std::string& page) {
    // The place known at the time of each request: later pages may carry another than page 1.
    const auto& app = GlobalVariables::sharedInstance();
    requests_.send(kMyEvents, {{"page", page},
                               {"tag", eventListNumber(myStates_)},
                               {"m_latitude", eventListCoordinate(app.latitude())},
                               {"m_longitude", eventListCoordinate(app.longitude())}});
}

void EventListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<EventListController> routes{
        {{kMyEvents.ctl, kMyEvents.act, &EventListController::applyEvents}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after every reply, routed or not, so the list always learns that its request ended.
    events_.requestEnded();
}

void EventListController::applyEvents(const nlohmann::json& reply) {
    // A reply without a list empties the tab. The table stays with its pull-down and the empty picture, so
    // the member sees the tab is empty and a later pull-down can fill it again.
    const auto item = reply.find("item");
    // A present but null "item" counts the same as a missing one.
    if (item == reply.end() || item->is_null()) {
        events_.acceptNoList();
        return;
    }
    events_.acceptPage(reply);
}

int EventListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(events_.rowCount()); }

std::shared_ptr<TableViewCell> EventListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    static const std::string kReuseId = "EventItemIdentifier";
    auto cell = std::dynamic_pointer_cast<MyEventCell>(table.dequeueReusableCellWithIdentifier(kReuseId));
    if (!cell) {
        cell = std::make_shared<MyEventCell>(TableViewCell::Style::Default, kReuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // A row past the list leaves the recycled cell showing what it showed before.
    if (const HomeEvent* event = events_.row(ip.row)) cell->setCellContent(*event);
    return cell;
}

void EventListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const HomeEvent* event = events_.row(ip.row);
    // A row without an event id opens nothing.
    if (!event || event->eventId().empty()) return;
    if (auto d = delegate()) d->goEventDetail(event->eventId());
}

}  // namespace norvi

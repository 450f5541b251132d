/*
 * Runs the nearby members screen much as the member lists do. loadPage sends the stored latitude
 * and longitude with the page number. requestDone routes the "nearbyuser" reply to applyNearby and
 * then ends the paged request. Rows are NearbyUserCell cells over the same FollowFans records.
 * Follow taps go to a FollowToggle built in viewDidLoad; the cell delegate here passes member ids
 * as text, which are turned back into numbers before use.
 */
#include "social/FriendController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/FollowToggle.h"
#include "social/MyShareController.h"
#include "social/NearbyUserCell.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

namespace {

// Act only, cached.
constexpr auto kNearbyUsers = ServerCall::read("", "nearbyuser");

}  // namespace

FriendController::FriendController()
    : members_([this](int page) { loadPage(page); },
               [](const nlohmann::json& reply) { return readList<FollowFans>(reply, "item"); }) {}

FriendController::~FriendController() = default;

void FriendController::loadView() {
    ListScreenViews views = ListScreenViews::make(0, 120, "img_empty.png");
    myTableView_ = std::move(views.table);
    emptyImg_ = std::move(views.emptyPicture);
    setView(views.root);
}

void FriendController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    follow_ = std::make_unique<FollowToggle>(members_, myTableView_);
    emptyImg_->setHidden(true);
    navigationItem().setTitle(std::string("附近会员"));
    myTableView_->setPagingEnabled(false);
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    // At the end of the list the footer hides instead of showing a last-page note.
    members_.attach(myTableView_, emptyImg_, PagedList::Paging::Pages, PagedList::FooterEnd::Hide);
    members_.reload();
}

void FriendController::loadPage(int page) {
    const GlobalVariables& app = GlobalVariables::sharedInstance();
    char latitude[48], longitude[48], number[16];
    // %f writes six decimals: for example, 31.2 becomes "31.200000".
    std::snprintf(latitude, sizeof latitude, "%f", static_cast<double>(app.latitude()));
    std::snprintf(longitude, sizeof longitude, "%f", static_cast<double>(app.longitude()));
    std::snprintf(number, sizeof number, "%d", page);
    requests_.send(kNearbyUsers, {{"m_latitude", latitude}, {"m_longitude", longitude}, {"page", number}});
}

void FriendController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<FriendController> routes{
        {{kNearbyUsers.ctl, kNearbyUsers.act, &FriendController::applyNearby}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    members_.requestEnded();
}

void FriendController::applyNearby(const nlohmann::json& reply) {
    const auto item = reply.find("item");
    if (item != reply.end() && !item->is_null()) {
        members_.acceptPage(reply);
    } else if (members_.pageInFlight() == 1) {
        // The first page without a list: nobody is near.
        members_.acceptNoList();
    }
    // A later page without a list moves nothing: the next pull-up asks it again.
}

int FriendController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(members_.rowCount()); }

std::shared_ptr<TableViewCell> FriendController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell =
        std::dynamic_pointer_cast<NearbyUserCell>(table.dequeueReusableCellWithIdentifier("NearbyUserCellIdentifier"));
    if (!cell) cell = std::make_shared<NearbyUserCell>();
    cell->setDelegate(weakSelf<NearbyUserCellDelegate>());
    // An index past the rows leaves the reused cell's old content.
    if (const FollowFans* member = members_.row(ip.row)) cell->setCellContent(*member);
    return cell;
}

std::optional<double> FriendController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return NearbyUserCell::kRowHeight;
}

void FriendController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    // The uid goes through text because the nearby cell's delegate methods take text ids.
    if (const FollowFans* member = members_.row(ip.row)) {
        char userId[16];
        std::snprintf(userId, sizeof userId, "%d", member->uid());
        onGoUserAction(userId);
    }
}

void FriendController::onGoUserAction(const std::string& userId) {
    auto page = std::make_shared<MyShareController>();
    page->setNibName(std::string("MyShareController"));
    page->setUid(textIntValue(userId));
    // The member lists set Ishide on this page; this screen sets IsuseDelegate to false instead.
    page->setIsuseDelegate(false);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void FriendController::followAction(const std::string& userId) {
    // The text id is read back as a number; the toggle checks sign-in and finds the member's
    // records by it.
    follow_->followAction(textIntValue(userId), self<ViewController>());
}

}  // namespace norvi

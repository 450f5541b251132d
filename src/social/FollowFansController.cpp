/*
 * Runs the member list screen. loadPage asks a page with the list's uid and page number on the
 * call chosen by type. requestDone routes all three list acts to applyMembers, then ends the paged
 * request. Rows are FollowFansCell cells whose taps come back here. Follow taps go to a
 * FollowToggle built in viewDidLoad over the same rows and table.
 */
#include "social/FollowFansController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/FollowFansCell.h"
#include "social/FollowToggle.h"
#include "social/MyShareController.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

namespace {

// The three lists by type; act only, cached.
constexpr ServerCall kMemberLists[] = {ServerCall::read("", "followlist"), ServerCall::read("", "fanslist"),
                                       ServerCall::read("", "darens")};

// Any type outside 0 to 2 asks the follows list: for example, type 5 sends "followlist".
const ServerCall& memberListCall(std::int32_t type) {
    return type >= 0 && type < 3 ? kMemberLists[type] : kMemberLists[0];
}

// The title by type, for the signed-in member's own list and for another member's; no title for another type.
const char* memberListTitle(std::int32_t type, bool own) {
    // own is true when the list's uid is the signed-in member's; the experts title is the same
    // either way.
    switch (type) {
        case 0:
            return own ? "我关注的" : "关注";
        case 1:
            return own ? "我的粉丝" : "粉丝";
        case 2:
            return "达人";
        default:
            return nullptr;
    }
}

}  // namespace

FollowFansController::FollowFansController()
    : members_([this](int page) { loadPage(page); },
               [](const nlohmann::json& reply) { return readList<FollowFans>(reply, "item"); }) {
    members_.setPageNumber(PagedList::PageNumber::FromReply);
    members_.setReplace(PagedList::Replace::ReplyPageOne);
}

FollowFansController::~FollowFansController() = default;

void FollowFansController::loadView() {
    ListScreenViews views = ListScreenViews::make(0, 120, "img_empty.png");
    tableView_ = std::move(views.table);
    empty_img_ = std::move(views.emptyPicture);
    setView(views.root);
}

void FollowFansController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The toggle needs the table that loadView made, so it is built here; followAction relies on
    // viewDidLoad having run.
    follow_ = std::make_unique<FollowToggle>(members_, tableView_);
    members_.attach(tableView_, empty_img_, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    const auto& me = GlobalVariables::sharedInstance().user_id();
    // The "我关注的" and "我的粉丝" titles appear only on the signed-in member's own list; a type outside
    // 0 to 2 leaves the title as it was.
    if (const char* title = memberListTitle(type_, uid_ == textIntValue(me.value_or("")))) {
        navigationItem().setTitle(std::string(title));
    }
    tableView_->setPagingEnabled(false);
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
    tableView_->setDataSource(weakSelf<TableViewDataSource>());
    empty_img_->setHidden(true);
    members_.reload();
}

void FollowFansController::viewWillDisappear(bool) {
    if (const auto& header = members_.header()) header->endRefreshing();
}

void FollowFansController::loadPage(int page) {
    char uid[16], number[16];
    std::snprintf(uid, sizeof uid, "%d", uid_);
    std::snprintf(number, sizeof number, "%d", page);
    requests_.send(memberListCall(type_), {{"uid", uid}, {"page", number}});
}

void FollowFansController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using Self = FollowFansController;
    // Built once, on the first reply. A failed call takes NoReply::silent(), where the nearby list
    // uses alert().
    static const ReplyRoutes<Self> routes{{{kMemberLists[0].ctl, kMemberLists[0].act, &Self::applyMembers},
                                           {kMemberLists[1].ctl, kMemberLists[1].act, &Self::applyMembers},
                                           {kMemberLists[2].ctl, kMemberLists[2].act, &Self::applyMembers}},
                                          NoReply::silent()};
    routes.dispatch(*this, reply);
    // Runs after every reply or failure, whether or not a page was applied.
    members_.requestEnded();
}

void FollowFansController::applyMembers(const nlohmann::json& reply) {
    const auto item = reply.find("item");
    // A reply with no "item" key, or a null one, is shown as a server failure and leaves the rows
    // as they were.
    if (item == reply.end() || item->is_null()) {
        NorviMessage::alert("服务器访问失败");
        return;
    }
    members_.acceptPage(reply);
}

int FollowFansController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(members_.rowCount()); }

std::shared_ptr<TableViewCell> FollowFansController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell =
        std::dynamic_pointer_cast<FollowFansCell>(table.dequeueReusableCellWithIdentifier("FollowFansCellIdentifier"));
    if (!cell) cell = std::make_shared<FollowFansCell>();
    // Set again on each reuse, as a dequeued cell comes back without this screen known to it.
    cell->setDelegate(weakSelf<FollowFansCellDelegate>());
    // An index past the rows leaves the cell showing what it showed before.
    if (const FollowFans* member = members_.row(ip.row)) cell->setCellContent(*member);
    return cell;
}

std::optional<double> FollowFansController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return FollowFansCell::kRowHeight;
}

void FollowFansController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const FollowFans* member = members_.row(ip.row);
    if (!member) return;
    if (auto picker = delegate()) {
        // The name first: the list goes with the pop.
        picker->select_fans(member->user_name());
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    // Without a picker, a row tap opens the member's share page, as the avatar does.
    onGoUserAction(member->uid());
}

void FollowFansController::onGoUserAction(std::int32_t uid) {
    auto page = std::make_shared<MyShareController>();
    page->setNibName(std::string("MyShareController"));
    page->setUid(uid);
    page->setIshide(true);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

// The toggle checks sign-in itself, and when signed out pushes the sign-in screen over this one.
void FollowFansController::followAction(std::int32_t uid) { follow_->followAction(uid, self<ViewController>()); }

}  // namespace norvi

/*
 * Lists the shares of followed members through SignedInTimeline, given the ufollow read, its
 * layout numbers and a row configuration of one fixed reuse string plus a tap handler. A row tap,
 * a reposted block and an avatar each push a new screen onto the navigation stack: the share's
 * details, or the author's page.
 */
#include "social/AllShareController.h"

#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/MyShareController.h"
#include "social/Share.h"
#include "social/ShareDetailController.h"

namespace norvi {

namespace {

// The shares of the members followed; act only, cached.
constexpr auto kFriendShares = ServerCall::read("", "ufollow");

}  // namespace

AllShareController::AllShareController()
    : SignedInTimeline(kFriendShares, {30, 160, 146},
                       {[](int) { return std::string("stauscel"); }, [this](int row) { rowTapped(row); }}) {}

AllShareController::~AllShareController() = default;

ListScreenViews AllShareController::makeViews() {
    auto views = ListScreenViews::make(0, 160, "img_empty.png");
    // Kept so pageAccepted and replyRefused can hide the empty picture.
    emptyView_ = views.emptyPicture;
    return views;
}

void AllShareController::viewDidLoad() {
    navigationItem().setTitle(std::string("好友动态"));
    // No separators below the last row.
    mytableview()->setTableFooterView(std::make_shared<View>());
    SignedInTimeline::viewDidLoad();
}

void AllShareController::pageAccepted() {
    // Hidden only when the accepted timeline has no pages at all.
    if (timeline().pages().totalPage() == 0) emptyView_->setHidden(true);
}

void AllShareController::replyRefused() { emptyView_->setHidden(true); }

void AllShareController::openShare(std::int32_t share_id) {
    auto detail = std::make_shared<ShareDetailController>();
    detail->setShare_id(share_id);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void AllShareController::rowTapped(int row) {
    // A row with no share behind it opens nothing.
    if (auto share = timeline().shareAt(row)) openShare(share->share_id());
}

void AllShareController::iconClick(std::int32_t uid) {
    auto page = std::make_shared<MyShareController>();
    page->setUid(uid);
    page->setIsuseDelegate(false);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void AllShareController::retClick(std::int32_t share_id) { openShare(share_id); }

}  // namespace norvi

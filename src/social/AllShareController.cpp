#include "social/AllShareController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "core/ServerCall.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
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
    : timeline_([this](int page) { loadPage(page); },
                {[](int) { return std::string("stauscel"); }, [this](int row) { rowTapped(row); }}) {}

AllShareController::~AllShareController() = default;

void AllShareController::loadView() {
    const Rect bounds(0, 0, Screen::main().bounds().width(), Screen::main().applicationFrame().height() - 44);
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    mytableview_ = std::make_shared<TableView>(bounds);
    root->addSubview(mytableview_);
    auto picture = Image::named("img_empty.png");
    emptyView_ = std::make_shared<ImageView>(Rect(Point(), picture ? picture->size() : Size(120, 120)));
    emptyView_->setImage(picture);
    emptyView_->setCenter(Point(bounds.width() / 2, bounds.height() / 2));
    emptyView_->setHidden(true);
    root->addSubview(emptyView_);
    setView(root);
}

void AllShareController::viewDidLoad() {
    navigationItem().setTitle(std::string("好友动态"));
    mytableview_->setContentInset(EdgeInsets(0, 0, TimelineList::bottomInset(30, 160, 146), 0));
    // No separators below the last row.
    mytableview_->setTableFooterView(std::make_shared<View>());
    requests_.setDelegate(weakSelf<HttpDelegate>());
    timeline_.attach(mytableview_, nullptr, weakSelf<StatusCellDelegate>());
    timeline_.reload();
}

void AllShareController::loadPage(int page) { requests_.send(kFriendShares, TimelineList::signedInPage(page)); }

void AllShareController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<AllShareController> routes{
        {{kFriendShares.ctl, kFriendShares.act, &AllShareController::applyPage}, {{}, {}, &AllShareController::refuse}},
        TimelineList::kNoReply};
    routes.dispatch(*this, reply);
    timeline_.requestEnded();
}

void AllShareController::applyPage(const nlohmann::json& reply) {
    timeline_.acceptPage(reply);
    if (timeline_.pages().totalPage() == 0) emptyView_->setHidden(true);
}

void AllShareController::refuse(const nlohmann::json&) {
    NorviMessage::alert(TimelineList::kRefused);
    emptyView_->setHidden(true);
}

void AllShareController::openShare(std::int32_t share_id) {
    auto detail = std::make_shared<ShareDetailController>();
    detail->setShare_id(share_id);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void AllShareController::rowTapped(int row) {
    if (auto share = timeline_.shareAt(row)) openShare(share->share_id());
}

void AllShareController::iconClick(std::int32_t uid) {
    auto page = std::make_shared<MyShareController>();
    page->setUid(uid);
    page->setIsuseDelegate(false);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void AllShareController::retClick(std::int32_t share_id) { openShare(share_id); }

}  // namespace norvi

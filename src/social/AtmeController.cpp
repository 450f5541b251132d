#include "social/AtmeController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "core/ServerCall.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/AtmeDelegate.h"
#include "social/Share.h"

namespace norvi {

namespace {

// The shares that mention the member; act only, cached.
constexpr auto kMentions = ServerCall::read("", "atmelist");

}  // namespace

AtmeController::AtmeController()
    : timeline_([this](int page) { loadPage(page); },
                // "cell<section><row>": a row is reused only at its own position.
                {[](int row) { return "cell0" + std::to_string(row); }, [this](int row) { rowTapped(row); }}) {}

AtmeController::~AtmeController() = default;

void AtmeController::loadView() {
    const Rect bounds(0, 0, Screen::main().bounds().width(), Screen::main().applicationFrame().height() - 44);
    mytableview_ = std::make_shared<TableView>(bounds);
    setView(mytableview_);
}

void AtmeController::viewDidLoad() {
    setTitle(std::string("@我"));
    mytableview_->setContentInset(EdgeInsets(0, 0, TimelineList::bottomInset(60, 190, 176), 0));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    timeline_.attach(mytableview_, nullptr, weakSelf<StatusCellDelegate>());
    timeline_.reload();
}

void AtmeController::loadPage(int page) { requests_.send(kMentions, TimelineList::signedInPage(page)); }

void AtmeController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<AtmeController> routes{
        {{kMentions.ctl, kMentions.act, &AtmeController::applyPage}, {{}, {}, &AtmeController::refuse}},
        TimelineList::kNoReply};
    routes.dispatch(*this, reply);
    timeline_.requestEnded();
}

void AtmeController::applyPage(const nlohmann::json& reply) { timeline_.acceptPage(reply); }

void AtmeController::refuse(const nlohmann::json&) { NorviMessage::alert(TimelineList::kRefused); }

void AtmeController::rowTapped(int row) {
    auto share = timeline_.shareAt(row);
    auto d = delegate();
    if (share && d) d->allShareItemClick(share->share_id());
}

void AtmeController::iconClick(std::int32_t uid) {
    if (auto d = delegate()) d->allShareIconClick(uid);
}

void AtmeController::retClick(std::int32_t share_id) {
    if (auto d = delegate()) d->allShareRetClick(share_id);
}

}  // namespace norvi

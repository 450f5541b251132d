#include "social/SignedInTimeline.h"

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace norvi {

SignedInTimeline::SignedInTimeline(ServerCall call, Insets insets, TimelineList::Rows rows)
    : call_(call),
      insets_(insets),
      routes_({{call.ctl, call.act, &SignedInTimeline::applyPage}, {{}, {}, &SignedInTimeline::refuse}},
              TimelineList::kNoReply),
      timeline_([this](int page) { loadPage(page); }, std::move(rows)) {}

SignedInTimeline::~SignedInTimeline() = default;

std::shared_ptr<View> SignedInTimeline::makeView(const std::shared_ptr<TableView>& table) { return table; }

void SignedInTimeline::loadView() {
    const Rect bounds(0, 0, Screen::main().bounds().width(), Screen::main().applicationFrame().height() - 44);
    mytableview_ = std::make_shared<TableView>(bounds);
    setView(makeView(mytableview_));
}

void SignedInTimeline::viewDidLoad() {
    mytableview_->setContentInset(
        EdgeInsets(0, 0, TimelineList::bottomInset(insets_.tall, insets_.system7, insets_.older), 0));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    timeline_.attach(mytableview_, nullptr, weakSelf<StatusCellDelegate>());
    timeline_.reload();
}

void SignedInTimeline::loadPage(int page) { requests_.send(call_, TimelineList::signedInPage(page)); }

void SignedInTimeline::requestDone(const nlohmann::json* reply, const NetworkError*) {
    routes_.dispatch(*this, reply);
    timeline_.requestEnded();
}

void SignedInTimeline::applyPage(const nlohmann::json& reply) {
    timeline_.acceptPage(reply);
    pageAccepted();
}

void SignedInTimeline::refuse(const nlohmann::json&) {
    NorviMessage::alert(TimelineList::kRefused);
    replyRefused();
}

}  // namespace norvi

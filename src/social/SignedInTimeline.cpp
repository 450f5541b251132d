/*
 * Connects one timeline act to the shared TimelineList. The list asks for pages through loadPage,
 * and replies come back to requestDone. There routes_ send the act's own reply to applyPage and
 * anything else to refuse, and each path then calls a subclass hook.
 */
#include "social/SignedInTimeline.h"

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "platform/ui/TableView.h"

namespace norvi {

SignedInTimeline::SignedInTimeline(ServerCall call, Insets insets, TimelineList::Rows rows)
    : call_(call),
      insets_(insets),
      routes_({{call.ctl, call.act, &SignedInTimeline::applyPage}, {{}, {}, &SignedInTimeline::refuse}},
              TimelineList::kNoReply),
      timeline_([this](int page) { loadPage(page); }, std::move(rows)) {}

SignedInTimeline::~SignedInTimeline() = default;

void SignedInTimeline::loadView() {
    ListScreenViews views = makeViews();
    mytableview_ = views.table;
    setView(views.root);
}

void SignedInTimeline::viewDidLoad() {
    // The bottom inset is chosen from the three Insets values and set before the first page loads.
    mytableview_->setContentInset(
        EdgeInsets(0, 0, TimelineList::bottomInset(insets_.tall, insets_.system7, insets_.older), 0));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    timeline_.attach(mytableview_, nullptr, weakSelf<StatusCellDelegate>());
    // Delegates are attached before the reload, so the first reply and the row taps have somewhere
    // to go.
    timeline_.reload();
}

void SignedInTimeline::loadPage(int page) { requests_.send(call_, TimelineList::signedInPage(page)); }

void SignedInTimeline::requestDone(const nlohmann::json* reply, const NetworkError*) {
    routes_.dispatch(*this, reply);
    // Runs after every dispatch, so the list's loading state ends even on a refused or missing
    // reply.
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

/*
 * A conversation screen built on MsgPages. The constructor sends page requests to loadNetData,
 * reads replies through readMsgList on Msg::kMsgList, and gives every Msg the single MsgViewCell
 * kind. viewDidLoad builds the reply button, attaches the list and reloads it. requestDone routes
 * msgview replies to applyMessages, which sets the title and t_name_ before handing the reply to
 * msgs_; requestEnded always follows. The reply button pushes SendMsgController with t_name_ and
 * lid_.
 */
#include "social/MsgViewController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/Msg.h"
#include "social/MsgViewCell.h"
#include "social/SendMsgController.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// One conversation's messages, page by page; act only.
constexpr auto kConversation = ServerCall::read("", "msgview");

}  // namespace

MsgViewController::MsgViewController()
    : msgs_([this](int page) { loadNetData(page); },
            [](const nlohmann::json& reply) { return readMsgList(reply, Msg::kMsgList); },
            [](const Msg&) -> const MsgPages::RowKind& {
                // A function-local static, so the kind outlives the list as KindOf requires.
                static const MsgPages::RowKind kind{
                    MsgViewCell::kReuseId, []() -> std::shared_ptr<MsgRow> { return std::make_shared<MsgViewCell>(); },
                    &MsgViewCell::rowHeight};
                return kind;
            }) {}

MsgViewController::~MsgViewController() = default;

void MsgViewController::loadView() {
    tableView_ = MsgPages::makeTable();
    setView(tableView_);
}

void MsgViewController::viewDidLoad() {
    replyButton_ = std::make_shared<Button>(Rect(0, 0, 50, 30));
    replyButton_->setTitle(std::string("留言"), ControlState::Normal);
    replyButton_->titleLabel()->setFont(Font::systemFont(16));
    // The button's target holds the screen weakly and does nothing once the screen is gone.
    const std::weak_ptr<MsgViewController> weak = self<MsgViewController>();
    replyButton_->addTarget(
        [weak](Control&) {
            if (auto screen = weak.lock()) screen->onActionListener();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(replyButton_));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The title stays empty until a reply names the conversation.
    navigationItem().setTitle(std::string());
    // attach must come before reload, as MsgPages requires.
    msgs_.attach(tableView_);
    msgs_.reload();
}

void MsgViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Ends a pull-down refresh that is still running when the screen leaves.
    msgs_.endHeaderRefresh();
}

void MsgViewController::didReceiveMemoryWarning() {
    ViewController::didReceiveMemoryWarning();
    msgs_.dropRows();
}

void MsgViewController::loadNetData(int page) {
    // The conversation id goes out as "mid" and the page as decimal text.
    requests_.send(kConversation, {{"mid", lid_}, {"page", homerow::decimal(page)}});
}

void MsgViewController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MsgViewController> routes{
        {{kConversation.ctl, kConversation.act, &MsgViewController::applyMessages}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after every dispatch, including missing and unrouted replies, so paging never waits on
    // an ended request.
    msgs_.requestEnded();
}

void MsgViewController::applyMessages(const nlohmann::json& reply) {
    navigationItem().setTitle(toString(reply, "title"));
    replyButton_->titleLabel()->setFont(Font::boldSystemFont(13));
    // t_name_ stays empty until a reply arrives; a tap before then opens the composer with an
    // empty name.
    t_name_ = toString(reply, "t_name");
    msgs_.accept(reply);
}

void MsgViewController::onActionListener() {
    auto nav = navigationController();
    // Without a navigation controller the tap does nothing.
    if (!nav) return;
    auto composer = std::make_shared<SendMsgController>();
    composer->setNibName(std::string("SendMsgController"));
    composer->setU_name(t_name_);
    composer->setLid(lid_);
    nav->pushViewController(composer, true);
}

}  // namespace norvi

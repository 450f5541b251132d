/*
 * Builds the composer's form in code and, in viewDidLoad, wires the send and fans buttons through
 * weak references. onActionListener checks sign-in, then the message, then the recipient, and only
 * then sends "sendmsg" through ScreenRequests, whose send returns false when it refuses.
 * requestDone settles the overlay, puts focus back on the message when there is no reply, and
 * routes any reply to applyReply. applyReply closes the screen when "return" is 1 and otherwise
 * shows "info". The fans picker answers through select_fans, and the length limit is consulted on
 * each edit.
 */
#include "social/SendMsgController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

// Act only, never cached.
constexpr auto kSendMsg = ServerCall::action("", "sendmsg");

}  // namespace

SendMsgController::SendMsgController() = default;

SendMsgController::~SendMsgController() = default;

void SendMsgController::loadView() {
    // The width is the screen's and the height the application frame's.
    auto root =
        std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), Screen::main().applicationFrame().height()));
    root->setBackgroundColor(Color::white());
    auto to = std::make_shared<Label>(Rect(10, 12, 60, 24));
    to->setText("收信人：");
    to->setFont(Font::systemFont(14));
    root->addSubview(to);
    user_name_ = std::make_shared<TextField>(Rect(70, 10, 160, 28));
    user_name_->setBorderStyle(TextField::BorderStyle::RoundedRect);
    user_name_->setPlaceholder("用户名");
    root->addSubview(user_name_);
    fans_btn_ = std::make_shared<Button>(Rect(240, 10, 70, 28));
    fans_btn_->setTitle(std::string("选择粉丝"), ControlState::Normal);
    fans_btn_->titleLabel()->setFont(Font::systemFont(14));
    root->addSubview(fans_btn_);
    auto body = std::make_shared<Label>(Rect(10, 48, 60, 24));
    body->setText("内容：");
    body->setFont(Font::systemFont(14));
    root->addSubview(body);
    comment_ = std::make_shared<TextView>(Rect(70, 46, 240, 120));
    comment_->setFont(Font::systemFont(16));
    root->addSubview(comment_);
    lbl_count_ = std::make_shared<Label>(Rect(250, 170, 60, 20));
    lbl_count_->setFont(Font::systemFont(14));
    lbl_count_->setTextColor(Color::gray(0.6));
    lbl_count_->setTextAlignment(TextAlignment::Right);
    root->addSubview(lbl_count_);
    // Made only after lbl_count_ exists. shouldChangeTextInRange and textViewDidChange dereference
    // limit_, so they rely on loadView having run first.
    limit_.emplace(kLimit, lbl_count_);
    setView(root);
}

void SendMsgController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    navigationItem().setTitle(std::string("发私信"));
    auto send = std::make_shared<Button>(Rect(0, 0, 50, 30));
    send->setTitle(std::string("发送"), ControlState::Normal);
    send->titleLabel()->setFont(Font::systemFont(16));
    // Weak captures keep the buttons from holding the screen; a tap that arrives after the screen
    // is gone does nothing.
    const std::weak_ptr<SendMsgController> weak = self<SendMsgController>();
    send->addTarget(
        [weak](Control&) {
            if (auto screen = weak.lock()) screen->onActionListener();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(send));
    fans_btn_->addTarget(
        [weak](Control&) {
            if (auto screen = weak.lock()) screen->selectFans();
        },
        ControlEvent::TouchUpInside);
    comment_->setDelegate(weakSelf<TextViewDelegate>());
    // u_name_ is read only here, so an opener must set it before the view loads for the recipient
    // to be prefilled.
    if (u_name_) user_name_->setText(*u_name_);
}

void SendMsgController::onActionListener() {
    // Sign-in is checked before the fields, so a signed-out member gets the sign-in screen even
    // when both fields are empty.
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(self<ViewController>());
        return;
    }
    const std::string message = comment_->text();
    if (message.empty()) {
        NorviMessage::alert("评论为空,不能提交");
        return;
    }
    const std::string recipient = user_name_->text();
    if (recipient.empty()) {
        NorviMessage::alert("用户名为空,不能提交");
        return;
    }
    // A tap while the message is on its way sends nothing.
    if (!requests_.send(kSendMsg, {{"source", "iPhone客户端"},
                                   {"message", message},
                                   {"user_name", recipient},
                                   {"mid", GlobalVariables::toValue(lid_)}}))
        return;
    // The keyboard is dismissed only once the send is accepted; a refused send leaves focus where
    // it was.
    comment_->resignFirstResponder();
    user_name_->resignFirstResponder();
    overlay_.show(view());
}

void SendMsgController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The overlay is told of the reply before routing, whatever the outcome.
    overlay_.replied(requests_);
    // Any act: the screen sends nothing else.
    static const ReplyRoutes<SendMsgController> routes{{{"", "", &SendMsgController::applyReply}}, NoReply::alert()};
    // With no reply at all, focus returns to the message so the kept text can be edited and sent
    // again.
    if (!reply) comment_->becomeFirstResponder();
    routes.dispatch(*this, reply);
}

void SendMsgController::applyReply(const nlohmann::json& reply) {
    // Only "return" equal to 1 counts as success; any other value, including a missing key, shows
    // the reply's "info" and keeps the text.
    if (toInt(reply, "return") == 1) {
        NorviMessage::alert("提交成功");
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    NorviMessage::alert(toString(reply, "info"));
    comment_->becomeFirstResponder();
}

void SendMsgController::selectFans() {
    auto nav = navigationController();
    if (!nav) return;
    auto fans = std::make_shared<FollowFansController>();
    fans->setNibName(std::string("FollowFansController"));
    // The uid is the signed-in member's id text turned into a number.
    fans->setType(1);
    fans->setUid(textIntValue(GlobalVariables::sharedInstance().user_id().value_or("")));
    // The picker reports the chosen name back through select_fans.
    fans->setDelegate(weakSelf<FollowFansDelegate>());
    nav->pushViewController(fans, true);
}

// A picked name replaces whatever was typed as the recipient.
void SendMsgController::select_fans(const std::string& user_name) { user_name_->setText(user_name); }

bool SendMsgController::shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) {
    return limit_->shouldChange(view, range, replacement);
}

void SendMsgController::textViewDidChange(TextView& view) { limit_->textChanged(view); }

}  // namespace norvi

/*
 * Runs a four-field form (mobile, SMS code, new password and confirmation) that either changes the
 * password or, when bindsInstead() says so, binds the mobile number. CodeSender owns the code
 * button: verCodeAction asks it to request a code, requestDone tells it each request has ended,
 * and applyCode passes it the reply. Every send shows the overlay first, and every reply hides it
 * before routes() dispatches the reply. storeOnSuccess stores the signed-in user only from a reply
 * whose status is 1.
 */
#include "account/PasswordCodeScreen.h"

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "account/FormOverlay.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"

namespace norvi {

namespace {

// Each field row is 50 tall, and the white box sits 12 in from each side of the screen.
constexpr double kPasswordBoxRow = 50;
constexpr double kPasswordBoxInset = 12;

// Every field sits 10 in from the box's left edge.
std::shared_ptr<TextField> passwordBoxField(double y, double width, const std::string& placeholder,
                                            KeyboardType keyboard, bool secure) {
    auto field = std::make_shared<TextField>(Rect(10, y, width, kPasswordBoxRow));
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(14));
    field->setKeyboardType(keyboard);
    field->setSecureTextEntry(secure);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    return field;
}

}  // namespace

PasswordCodeScreen::PasswordCodeScreen(CodeSenderSetup setup) : codeSender_(std::move(setup)) {}
PasswordCodeScreen::~PasswordCodeScreen() = default;

void PasswordCodeScreen::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    const double boxWidth = bounds.width() - 2 * kPasswordBoxInset;
    // Below the navigation bar, with a margin.
    bView_ = std::make_shared<View>(Rect(kPasswordBoxInset, 84, boxWidth, 4 * kPasswordBoxRow));
    bView_->setBackgroundColor(Color::white());
    root->addSubview(bView_);
    // The mobile field stops 130 short of the box edge, which leaves room for the code button at
    // the right of its row.
    phoneNumText_ = passwordBoxField(0, boxWidth - 130, "请输入手机号码", KeyboardType::PhonePad, false);
    getVerificationCodeBtn_ = ScreenButton::titled(Rect(boxWidth - 110, 10, 100, 30), "获取验证码", 14);
    getVerificationCodeBtn_->setTitleColor(Color(0.988, 0.435, 0.0275, 1), ControlState::Normal);
    verCodeText_ = passwordBoxField(kPasswordBoxRow, boxWidth - 20, "请输入验证码", KeyboardType::NumberPad, false);
    updPasswordText_ =
        passwordBoxField(2 * kPasswordBoxRow, boxWidth - 20, "请输入新密码", KeyboardType::Default, true);
    confirmText_ =
        passwordBoxField(3 * kPasswordBoxRow, boxWidth - 20, "请再次输入新密码", KeyboardType::Default, true);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{phoneNumText_, getVerificationCodeBtn_,
                                                                      verCodeText_, updPasswordText_, confirmText_})
        bView_->addSubview(v);
    setView(root);
}

void PasswordCodeScreen::viewDidLoad() {
    // Requests report back to this screen through a weak delegate.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // This must run after loadView, since the code button and the view handed over here exist only
    // from then on.
    codeSender_.attach(getVerificationCodeBtn_, view());
    view()->setBackgroundColor(Color::gray(0.93));

    auto weak = weakSelf<PasswordCodeScreen>();
    // The cancel button appears only when the screen was presented.
    if (isFromPresentView_)
        navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithTitle("取消", "", "", [weak] {
            if (auto s = weak.lock()) s->back();
        }));
    nextButton_ = ScreenButton::titled(Rect(0, 0, 50, 30), "确认", 16);
    ScreenButton::onTap(*nextButton_, weak, &PasswordCodeScreen::clickDone);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(nextButton_));
    navigationItem().setTitle(screenTitle());

    bView_->setBorderColor(Color::gray(0.5, 0.4));
    bView_->setBorderWidth(0.6);
    bView_->setCornerRadius(4);
    // Hairlines 0.5 tall, each sitting just above a row border at 50, 100 and 150.
    for (const double y : {49.4, 99.4, 149.4}) {
        auto line = std::make_shared<View>(Rect(6, y, separatorWidth(), 0.5));
        line->setBackgroundColor(Color::gray(0.24, 0.2));
        bView_->addSubview(line);
    }
    ScreenButton::onTap(*getVerificationCodeBtn_, weak, &PasswordCodeScreen::verCodeAction);
    for (const auto& field : {phoneNumText_, verCodeText_, updPasswordText_, confirmText_}) {
        field->setDelegate(weakSelf<TextFieldDelegate>());
        field->setReturnKeyType(ReturnKeyType::Done);
    }
    formLoaded();
}

void PasswordCodeScreen::viewDidDisappear(bool animated) {
    // The base class runs first, and then the code sender is told the screen has left.
    ViewController::viewDidDisappear(animated);
    codeSender_.screenDisappeared();
}

void PasswordCodeScreen::editDone() {
    for (const auto& field : {phoneNumText_, verCodeText_, updPasswordText_, confirmText_})
        field->resignFirstResponder();
}

bool PasswordCodeScreen::textFieldShouldReturn(TextField&) {
    // Return ends editing on all four fields and is allowed.
    editDone();
    return true;
}

// The typed mobile is handed to the code sender without a check here.
void PasswordCodeScreen::verCodeAction() { codeSender_.request(requests_, phoneNumText_->text()); }

void PasswordCodeScreen::clickDone() {
    const std::string mobile = phoneNumText_->text();
    const std::string password = updPasswordText_->text();
    // Fails with an alert for a mobile shorter than 7 or longer than 11 characters, such as a
    // 6-digit number.
    if (!FormChecks::pass(FormChecks::Tell::Alert, view(),
                          {{mobile, FormCheck::lengthOutside(7, 11, "您输入的手机号码有误")}}))
        return;
    // The code and the passwords get no content test: empty values go to the server, which refuses them.
    if (bindsInstead()) {
        // Binding sends only the code and the mobile; the password fields are not compared.
        send(kBindMobile, {{"sms_verify", verCodeText_->text()}, {"mobile", mobile}});
        return;
    }
    // The new password must equal its confirmation before the change is sent.
    if (!FormChecks::pass(FormChecks::Tell::Alert, view(),
                          {{password, FormCheck::differsFrom(confirmText_->text(), "密码确认失败")}}))
        return;
    send(kChangePassword, {{"mobile", mobile}, {"sms_verify", verCodeText_->text()}, {"new_pwd", password}});
}

void PasswordCodeScreen::send(const ServerCall& call, const nlohmann::json& args) {
    // A new overlay takes the place of one still shown.
    overlay_.show(view());
    requests_.send(call, args);
}

void PasswordCodeScreen::back() { dismissViewController(true); }

void PasswordCodeScreen::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Every reply reaches the code sender and hides the overlay before dispatch. The reply is a
    // pointer and is passed on to dispatch as it came.
    codeSender_.requestEnded(requests_);
    overlay_.hide();
    routes().dispatch(*this, reply);
}

void PasswordCodeScreen::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

bool PasswordCodeScreen::storeOnSuccess(const nlohmann::json& reply) {
    // Only status 1 counts as success; any other status returns false and stores nothing.
    const bool success = toInt(reply, "status") == 1;
    if (success) GlobalVariables::sharedInstance().storeSignedInUser(reply);
    return success;
}

}  // namespace norvi

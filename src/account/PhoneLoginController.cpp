/*
 * Signs a user in with a mobile number and an SMS code. loadView builds the two fields and two
 * buttons, and viewDidLoad wires them up, so it must run after loadView has filled the members.
 * Each button first runs the code sender's number check and stores the number in the globals
 * before sending anything through requests_. Every reply or failure comes back to requestDone,
 * which resets the code sender and the overlay and then routes by ctl and act to applyCode or
 * applySignIn.
 */
#include "account/PhoneLoginController.h"

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

// The code request is the code sender's (the phone sign-in setup); the sign-in is the screen's own.
const CodeSenderSetup& phoneCodeSetup() {
    // A function-local static is built once on first use, so the constructor and the reply routes
    // in requestDone both read the same setup.
    static const CodeSenderSetup setup = CodeSenderSetup::phoneLogin();
    return setup;
}
// The empty ctl makes this an act-only action, and the route in requestDone matches its reply on
// this same ctl and act pair.
constexpr auto kPhoneSignIn = ServerCall::action("", "register_verify_code");

// Gives the number and code fields a shared look; only the frame, the placeholder and the keyboard
// differ.
std::shared_ptr<TextField> phoneLoginField(const Rect& frame, const std::string& placeholder, KeyboardType keyboard) {
    auto field = std::make_shared<TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(TextField::BorderStyle::RoundedRect);
    field->setKeyboardType(keyboard);
    field->setFont(Font::systemFont(15));
    return field;
}

}  // namespace

PhoneLoginController::PhoneLoginController() : codeSender_(phoneCodeSetup()) {}
PhoneLoginController::~PhoneLoginController() = default;

void PhoneLoginController::loadView() {
    const Rect bounds = Screen::main().bounds();
    const double w = bounds.width();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::gray(0.93));
    // On a screen 375 wide, the number field is 355 wide at y 20. The code field is 245 wide at y
    // 70, which leaves x 265 to 365 for the code button. The sign-in button spans 355 at y 130.
    phoneTextfiled_ = phoneLoginField(Rect(10, 20, w - 20, 40), "请输入手机号码", KeyboardType::PhonePad);
    root->addSubview(phoneTextfiled_);
    codeTextFiled_ = phoneLoginField(Rect(10, 70, w - 130, 40), "请输入验证码", KeyboardType::NumberPad);
    root->addSubview(codeTextFiled_);
    getCodeBtn_ = std::make_shared<Button>(Rect(w - 110, 70, 100, 40));
    getCodeBtn_->setTitle(std::string("获取验证码"), ControlState::Normal);
    getCodeBtn_->setTitleColor(Color::white(), ControlState::Normal);
    getCodeBtn_->setBackgroundColor(Color(0.988, 0.435, 0.0275, 1));
    getCodeBtn_->titleLabel()->setFont(Font::systemFont(14));
    root->addSubview(getCodeBtn_);
    loginBtn_ = std::make_shared<Button>(Rect(10, 130, w - 20, 40));
    loginBtn_->setTitle(std::string("登录"), ControlState::Normal);
    loginBtn_->setTitleColor(Color::white(), ControlState::Normal);
    loginBtn_->setBackgroundColor(Color(0.988, 0.435, 0.0275, 1));
    root->addSubview(loginBtn_);
    setView(root);
}

void PhoneLoginController::viewDidLoad() {
    navigationItem().setTitle(std::string("手机登录"));
    for (const auto& field : {phoneTextfiled_, codeTextFiled_}) {
        // Both fields report their return key to textFieldShouldReturn.
        field->setDelegate(weakSelf<TextFieldDelegate>());
        field->setReturnKeyType(ReturnKeyType::Done);
    }
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Needs getCodeBtn_ from loadView, since the countdown runs on that button and the view.
    codeSender_.attach(getCodeBtn_, view());

    // The bar item and the button targets hold only a weak reference, so they keep nothing alive
    // and do nothing once the screen is gone.
    auto weak = weakSelf<PhoneLoginController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
    getCodeBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->getCodeAction();
        },
        ControlEvent::TouchUpInside);
    loginBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->loginAction();
        },
        ControlEvent::TouchUpInside);
}

void PhoneLoginController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Lets the code sender react to the screen leaving, after the base class has had its turn.
    codeSender_.screenDisappeared();
}

void PhoneLoginController::getCodeAction() {
    const std::string mobile = phoneTextfiled_->text();
    // If the number fails the check, nothing is stored and no request goes out.
    if (!codeSender_.check(mobile)) return;
    GlobalVariables::sharedInstance().setTmp_tele_num(mobile);
    codeSender_.send(requests_, mobile);
}

void PhoneLoginController::loginAction() {
    const std::string mobile = phoneTextfiled_->text();
    if (!codeSender_.check(mobile)) return;
    GlobalVariables::sharedInstance().setTmp_tele_num(mobile);
    loadNetData2();
}

void PhoneLoginController::loadNetData2() {
    overlay_.show(view());
    // The code is sent exactly as typed, and is_register is always "1".
    requests_.send(kPhoneSignIn,
                   {{"mobile", phoneTextfiled_->text()}, {"is_register", "1"}, {"code", codeTextFiled_->text()}});
}

void PhoneLoginController::endingEditAction() { view()->endEditing(true); }

void PhoneLoginController::back() { dismissViewController(true); }

// Whichever field's return key is pressed, both fields resign, so the keyboard goes either way.
bool PhoneLoginController::textFieldShouldReturn(TextField&) {
    phoneTextfiled_->resignFirstResponder();
    codeTextFiled_->resignFirstResponder();
    return true;
}

// The error is not read. A null reply falls to the NoReply alert route.
void PhoneLoginController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<PhoneLoginController> routes{
        {{phoneCodeSetup().replyCtl, phoneCodeSetup().replyAct, &PhoneLoginController::applyCode},
         {kPhoneSignIn.ctl, kPhoneSignIn.act, &PhoneLoginController::applySignIn}},
        NoReply::alert()};
    // Runs for every outcome, the code reply and failures included. The sender's request state and
    // the overlay are cleared before any handler can show an alert.
    codeSender_.requestEnded(requests_);
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void PhoneLoginController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

void PhoneLoginController::applySignIn(const nlohmann::json& reply) {
    // Any "return" other than 1 shows the server's info and stores nothing.
    if (toInt(reply, "return") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    // A success without a user id and token signs nobody in: the stored user stays as it was.
    if (!GlobalVariables::isSignIn(toString(reply, "uid"), toString(reply, "user_pwd"))) {
        NorviMessage::alert("服务器访问失败");
        return;
    }
    // The reply names no e-mail or mobile: both are stored empty; the temporary-account flag stays.
    GlobalVariables::sharedInstance().setUserInfo(toString(reply, "uid"), toString(reply, "user_name"),
                                                  toString(reply, "user_pwd"), "", "", toString(reply, "user_avatar"));
    // The message shows on this view before the dismissal. The notification then lets observers
    // pop their stacks to the root.
    NorviMessage::alertMesssageNoBtn("登录成功!", view());
    dismissViewController(true);
    NotificationCenter::defaultCenter().postNotification("popToRootViewController");
}

}  // namespace norvi

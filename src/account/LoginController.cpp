/*
 * Runs the sign-in screen in two modes, name and password (loginType_ 1) or mobile and SMS code
 * (2), plus sign-in through two external platforms. viewDidLoad wires each button to an action
 * through a weak handle. A submit must pass FormChecks; then one request goes out through
 * requests_, and its completion lands in requestDone, which routes the reply by controller and
 * action. A success is stored in the global user state, and loginOK, run on a short timer, then
 * dismisses or pops the screen. A re-validation form reuses the screen to confirm the stored
 * user's password or to bind a mobile.
 */
#include "account/LoginController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "account/LoginView.h"
#include "account/MoreController.h"
#include "account/RegisterController.h"
#include "account/RetrievePwdController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/SysConfig.h"
#include "platform/codec/Md5.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

// Each call names a server controller and action; requestDone routes replies by the same pair, so
// a call added here needs a row there too.
constexpr auto kDoLogin = ServerCall::action("user", "dologin");
constexpr auto kDoPhLogin = ServerCall::action("user", "dophlogin");
constexpr auto kSyncLogin = ServerCall::action("synclogin");

// The code reply, as the sign-in screen's code sender takes it.
constexpr std::string_view kCodeReplyCtl = CodeSenderSetup::kSmsCode.ctl;
// The code reply is routed by this pair, the one the code sender is set up with.
constexpr std::string_view kCodeReplyAct = CodeSenderSetup::kSmsCode.act;

// These wordings also serve as values that the phone-mode checks in loginAction reject as if the
// field were empty.
constexpr const char* kPhonePlaceholder = "输入手机号码";
constexpr const char* kCodePlaceholder = "输入验证码";
constexpr const char* kConfirmPassword = "为确保账号安全，请重新验证您的密码";
constexpr const char* kNameIcon = "ic_registe_username.png";
constexpr const char* kPhoneIcon = "ic_registe_cellphone_number.png";

const Color kLoginBorderColor = Color::rgb(50, 50, 50, 0.3);
const Color kLoginTabOffColor = Color::rgb(240, 239, 237);

// What the switch to a mode sets on the form: the chosen and the other tab, the code button, the icon, the
// second field's width (the screen's less this), the fields' placeholders, keyboard and secure entry.
struct LoginModeLook {
    // 1 for name and password, 2 for mobile and code; copied into loginType_.
    int loginType;
    bool codeButtonShown;
    const char* icon;
    // Subtracted from the screen width: on a 375-wide screen the second field becomes 305 in name
    // mode and 205 in phone mode.
    double passwordWidthLess;
    const char* firstPlaceholder;
    KeyboardType firstKeyboard;
    const char* secondPlaceholder;
    // Used instead of secondPlaceholder while re-validating; only name mode's wording differs.
    const char* secondPlaceholderRevalidating;
    bool secureEntry;
};
constexpr LoginModeLook kNameMode{
    1, false, kNameIcon, 70, "Email 或 昵称", KeyboardType::Default, "输入密码", kConfirmPassword, true};
constexpr LoginModeLook kPhoneMode{
    2, true, kPhoneIcon, 170, kPhonePlaceholder, KeyboardType::PhonePad, kCodePlaceholder, kCodePlaceholder, false};

// A chosen tab gets no border and a white fill, an unchosen one a 0.5 border and the grey fill;
// the border colour is set in both cases.
void setTabChosen(Button& tab, bool chosen) {
    tab.setBorderWidth(chosen ? 0 : 0.5);
    tab.setBorderColor(kLoginBorderColor);
    tab.setBackgroundColor(chosen ? Color::white() : kLoginTabOffColor);
}

void setWidth(View& view, double width) {
    Rect f = view.frame();
    view.setFrame(Rect(f.x(), f.y(), width, f.height()));
}

// A bar item whose custom view is a plain button with the title in the system font 16, 50 by 28.
std::shared_ptr<BarButtonItem> loginBarItem(const std::string& title, std::function<void()> action) {
    auto button = std::make_shared<Button>(Rect(0, 0, 50, 28));
    button->setTitle(title, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(16));
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
    return BarButtonItem::withCustomView(button);
}

}  // namespace

LoginController::LoginController() : codeSender_(CodeSenderSetup::login()) {}
LoginController::~LoginController() = default;

// Formats the en0 hardware address as six colon-separated upper-case hex bytes and returns the MD5
// hex digest of that text; without an address, a default-constructed one is formatted.
std::string LoginController::deviceuid() {
    const auto address = SystemInfo::shared().hardwareAddress("en0").value_or(SystemInfo::HardwareAddress{});
    // Sized for 17 characters and the terminator.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    return md5Hex(text);
}

void LoginController::loadView() {
    const Rect app = Screen::main().applicationFrame();
    loginView_ = std::make_shared<LoginView>(Rect(0, 0, app.width(), app.height()));
    setView(loginView_);
}

void LoginController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    setTitle(std::string("登录"));
    norviApp_ = &GlobalVariables::sharedInstance();
    requests_.setDelegate(weakSelf<HttpDelegate>());
    const auto& v = *loginView_;
    v.otherLoginView->setBackgroundColor(Color::rgb(241, 241, 241));
    isOtherLoginViewShow_ = false;
    v.userNameFiled->setDelegate(weakSelf<TextFieldDelegate>());
    v.pwdFiled->setDelegate(weakSelf<TextFieldDelegate>());
    loginType_ = 1;
    auto weak = weakSelf<LoginController>();
    // Each button action holds a weak handle and does nothing once the screen is gone; weak is
    // captured by reference only while wiring, and each target copies it.
    auto wire = [&weak](Button& button, void (LoginController::*action)()) {
        button.addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEvent::TouchUpInside);
    };
    codeSender_.attach(v.getVerificationCodeBtn, view());
    wire(*v.commonLoginBtn, &LoginController::commonLoginAction);
    wire(*v.phoneLoginBtn, &LoginController::phoneLoginAction);
    wire(*v.getVerificationCodeBtn, &LoginController::getVerificationCodeAction);
    wire(*v.loginBtn, &LoginController::loginAction);
    wire(*v.forgetPwd, &LoginController::forgetPwdAction);
    wire(*v.otherLoginBtn, &LoginController::otherLoginAction);
    wire(*v.sinaloginBtn, &LoginController::sinaloginAction);
    wire(*v.qqloginBtn, &LoginController::qqloginAction);
    // Runs after loginType_ is set to name mode, which the re-validation branch in initMyView may
    // change.
    initMyView();
}

void LoginController::initMyView() {
    const auto& v = *loginView_;
    placeOtherLoginView(false, false);
    const SysConfig& cfg = norviApp_->sysCfg();
    // Each external button shows only when its config switch is exactly 1; with both hidden, the
    // strip and its top image hide too.
    v.sinaloginBtn->setHidden(cfg.api_sina() != 1);
    v.qqloginBtn->setHidden(cfg.api_qq() != 1);
    const bool noExternal = v.sinaloginBtn->isHidden() && v.qqloginBtn->isHidden();
    v.otherLoginView->setHidden(noExternal);
    v.otherLoginTopImageview->setHidden(noExternal);

    auto weak = weakSelf<LoginController>();
    // Bar items hold a weak handle too, so their actions do nothing once the screen is gone.
    navigationItem().setLeftBarButtonItem(loginBarItem("更多", [weak] {
        if (auto self = weak.lock()) self->nextBtnAction();
    }));
    navigationItem().setRightBarButtonItem(loginBarItem("注册", [weak] {
        if (auto self = weak.lock()) self->registerAction();
    }));

    v.loginBottomView->setBorderWidth(0.5);
    v.loginBottomView->setBorderColor(kLoginBorderColor);
    v.loginBottomView->setCornerRadius(4);
    v.loginBottomView->setClipsToBounds(true);
    v.loginBottomView->setBackgroundColor(Color::clear());
    setTabChosen(*v.commonLoginBtn, true);
    setTabChosen(*v.phoneLoginBtn, false);
    v.getVerificationCodeBtn->setHidden(true);
    setIcon(kNameIcon);
    // Applied last, so it overrides the look set above and puts a cancel item in the left bar
    // slot.
    if (isRevalidation_) applyRevalidationForm();
}

void LoginController::applyRevalidationForm() {
    const auto& v = *loginView_;
    // A missing stored value counts as empty text, so the branches compare plain strings.
    const std::string isTmp = norviApp_->user_is_tmp().value_or("");
    const std::string mobile = norviApp_->user_mobile().value_or("");
    const std::string name = norviApp_->user_name().value_or("");
    // A temporary account with no mobile hides both tabs and takes phone mode, so its submit sends
    // a code sign-in.
    if (isTmp == "1" && mobile.empty()) {
        // A temporary account binds a mobile by signing in with a code.
        v.commonLoginBtn->setHidden(true);
        v.phoneLoginBtn->setHidden(true);
        v.phoneLoginBtn->setBorderWidth(0);
        v.getVerificationCodeBtn->setHidden(false);
        setIcon(kPhoneIcon);
        showHeader("请绑定手机");
        setWidth(*v.pwdFiled, 150);
        v.userNameFiled->setPlaceholder(kPhonePlaceholder);
        v.userNameFiled->setKeyboardType(KeyboardType::PhonePad);
        v.pwdFiled->setPlaceholder(kCodePlaceholder);
        v.pwdFiled->setSecureTextEntry(false);
        loginType_ = 2;
    } else if (isTmp == "0" && mobile.empty()) {
        v.commonLoginBtn->setHidden(true);
        v.phoneLoginBtn->setHidden(true);
        v.getVerificationCodeBtn->setHidden(true);
        setIcon(kNameIcon);
        showHeader("账号登录");
        setWidth(*v.pwdFiled, 251);
        v.userNameFiled->setText(name);
        v.userNameFiled->setEnabled(false);
        v.pwdFiled->setPlaceholder(kConfirmPassword);
        v.pwdFiled->setSecureTextEntry(true);
        loginType_ = 1;
    } else {
        v.userNameFiled->setText(name);
        v.userNameFiled->setEnabled(false);
        v.pwdFiled->setPlaceholder(kConfirmPassword);
    }
    showBack();
}

// Adds a new 40-high label across the top of the form panel on each call; headerLabel_ keeps only
// the latest.
void LoginController::showHeader(const std::string& text) {
    const Rect panel = loginView_->loginBottomView->bounds();
    headerLabel_ = std::make_shared<Label>(Rect(0, 0, panel.width(), 40));
    headerLabel_->setText(text);
    headerLabel_->setTextAlignment(TextAlignment::Center);
    headerLabel_->setTextColor(Color::rgb(102, 102, 102));
    headerLabel_->setBackgroundColor(kLoginTabOffColor);
    loginView_->loginBottomView->addSubview(headerLabel_);
}

void LoginController::showBack() {
    auto weak = weakSelf<LoginController>();
    navigationItem().setLeftBarButtonItem(loginBarItem("取消", [weak] {
        if (auto self = weak.lock()) self->back();
    }));
}

void LoginController::setIcon(const std::string& name) {
    userNameIcon_ = name;
    loginView_->userNameImg->setImage(Image::named(name));
}

void LoginController::viewWillAppear(bool) {
    if (!isShowBack_) navigationItem().setHidesBackButton(true);
}

// Empty when no one is signed in; otherwise the id and password joined by a newline, so a change
// of either counts as a different sign-in.
std::string LoginController::storedUser() const {
    if (!norviApp_ || !norviApp_->is_login()) return {};
    return norviApp_->user_id().value_or("") + "\n" + norviApp_->user_pwd().value_or("");
}

void LoginController::viewDidAppear(bool) {
    const std::string user = storedUser();
    // Set on the first appearance only, even when empty, so later appearances compare against the
    // user as it was then.
    if (!userAtFirstAppearance_) userAtFirstAppearance_ = user;
    if (user.empty()) return;
    // Pushed over a flow whose sign-in the server no longer accepts, the screen opens with that user still
    // stored: it stays up, so the flow beneath is kept. It leaves for the root once a sign-in happened
    // while it stood (a screen over it signed the user in).
    if (isShowBack_ && user == *userAtFirstAppearance_) return;
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void LoginController::viewDidDisappear(bool) { codeSender_.screenDisappeared(); }

void LoginController::placeOtherLoginView(bool raised, bool animated) {
    isOtherLoginViewShow_ = raised;
    const Rect app = Screen::main().applicationFrame();
    // Without the tab bar below, the strip sits 50 points lower.
    const bool noTabBar = isShowBack_ || isRevalidation_;
    // With a 568-high frame and the tab bar, the strip's top is 568-126=442 lowered and
    // 568-168=400 raised; without the tab bar, 492 and 450.
    const double top = app.height() - (raised ? (noTabBar ? 118 : 168) : (noTabBar ? 76 : 126));
    auto place = [this, top] {
        const auto& v = *loginView_;
        const double width = Screen::main().bounds().width();
        v.otherLoginView->setFrame(Rect(0, top, width, v.otherLoginView->frame().height()));
        // The top image sits directly above the strip, kStripHeight tall.
        v.otherLoginTopImageview->setFrame(Rect(0, top - LoginView::kStripHeight, width, LoginView::kStripHeight));
    };
    if (animated)
        View::animate(0.3, place);
    else
        place();
}

void LoginController::otherLoginAction() {
    if (isOtherLoginViewShow_)
        hideOtherLoginView();
    else
        showOtherLoginView();
}

void LoginController::commonLoginAction() { switchMode(1); }
void LoginController::phoneLoginAction() { switchMode(2); }

void LoginController::switchMode(int loginType) {
    // Ends any editing in the key window before the fields are cleared and set up again.
    if (auto window = Application::shared().keyWindow()) window->endEditing(true);
    const LoginModeLook& look = loginType == 2 ? kPhoneMode : kNameMode;
    const auto& v = *loginView_;
    const double width = Screen::main().bounds().width();
    auto& chosen = loginType == 2 ? *v.phoneLoginBtn : *v.commonLoginBtn;
    auto& other = loginType == 2 ? *v.commonLoginBtn : *v.phoneLoginBtn;
    setTabChosen(chosen, true);
    setTabChosen(other, false);
    // Only a switch to phone mode resizes a tab: the name tab becomes half the screen less 20
    // (177.5 on a 375-wide screen), and a switch back leaves that width.
    if (loginType == 2) setWidth(other, (width - 20) / 2);
    v.getVerificationCodeBtn->setHidden(!look.codeButtonShown);
    setIcon(look.icon);
    // Both fields are cleared, so typed text never carries across modes.
    v.userNameFiled->setText("");
    v.pwdFiled->setText("");
    setWidth(*v.pwdFiled, width - look.passwordWidthLess);
    // A field that a re-validation form disabled keeps the stored user's name or mobile, and stays disabled.
    if (isRevalidation_)
        v.userNameFiled->setText((loginType == 2 ? norviApp_->user_mobile() : norviApp_->user_name()).value_or(""));
    else
        v.userNameFiled->setPlaceholder(look.firstPlaceholder);
    v.userNameFiled->setKeyboardType(look.firstKeyboard);
    v.pwdFiled->setPlaceholder(isRevalidation_ ? look.secondPlaceholderRevalidating : look.secondPlaceholder);
    v.pwdFiled->setSecureTextEntry(look.secureEntry);
    loginType_ = look.loginType;
}

void LoginController::loginAction() {
    const auto& v = *loginView_;
    const std::string first = v.userNameFiled->text();
    const std::string second = v.pwdFiled->text();
    if (loginType_ == 1) {
        // Name mode drops the keyboard before checking; phone mode does not.
        returnEdit();
        // The name is checked first, with a 1-second toast, then the password; only a pass sends.
        if (FormChecks::pass(
                FormChecks::Tell::Toast, view(),
                {{first, FormCheck::empty("请输入Email或昵称").shownFor(1)}, {second, FormCheck::empty("请输入密码")}}))
            loadNetData();
        return;
    }
    // Phone mode checks the number for emptiness or its placeholder wording, then for a length of
    // 7 to 11 UTF-16 units, then the code for emptiness or its placeholder.
    if (FormChecks::pass(FormChecks::Tell::Toast, view(),
                         {{first, FormCheck::empty("请输入手机号码", std::string(kPhonePlaceholder))},
                          {first, FormCheck::lengthOutside(7, 11, "请输入正确的手机号码")},
                          {second, FormCheck::empty("请输入验证码", std::string(kCodePlaceholder))}}))
        loadNetDataPhoneLogin();
}

void LoginController::getVerificationCodeAction() {
    loginView_->userNameFiled->resignFirstResponder();
    // A code request goes out only if the code sender's check accepts the typed number.
    if (codeSender_.check(loginView_->userNameFiled->text())) loadNetDataCode();
}

void LoginController::loadNetData() {
    // The overlay goes up without a label; requestDone hides it when the request completes.
    showHUD("");
    requests_.send(kDoLogin, {{"deviceuid", deviceuid()},
                              {"user_key", loginView_->userNameFiled->text()},
                              {"user_pwd", loginView_->pwdFiled->text()}});
}

void LoginController::loadNetDataPhoneLogin() {
    showHUD("");
    requests_.send(kDoPhLogin,
                   {{"mobile", loginView_->userNameFiled->text()}, {"sms_verify", loginView_->pwdFiled->text()}});
}

// The code sender sends through requests_, so its reply also arrives in requestDone.
void LoginController::loadNetDataCode() { codeSender_.send(requests_, loginView_->userNameFiled->text()); }

void LoginController::sinaloginAction() { startSocialSignIn("sina"); }
void LoginController::qqloginAction() { startSocialSignIn("qq"); }

// The callback holds only a weak handle, so a result that comes after the screen is gone is
// dropped.
void LoginController::startSocialSignIn(const std::string& platform) {
    auto weak = weakSelf<LoginController>();
    ShareService::shared().signIn(platform, shared_from_this(), [weak, platform](const ShareResponse& response) {
        if (auto self = weak.lock()) self->socialSignInEnded(platform, response);
    });
}

void LoginController::socialSignInEnded(const std::string& platform, const ShareResponse& response) {
    // A cancelled or failed authorisation ends the attempt without a word.
    if (response.responseCode != ShareResponse::kSuccess) return;
    // The platform's stored account supplies the id and token; without one nothing is sent.
    const auto account = ShareService::shared().account(platform);
    if (!account) return;
    showHUD("同步帐户中...");
    // The two platforms name their fields differently, and only the second sends a nickname.
    if (platform == "sina")
        requests_.send(kSyncLogin,
                       {{"login_type", "Sina"}, {"sina_id", account->usid}, {"access_token", account->accessToken}});
    else
        requests_.send(kSyncLogin, {{"login_type", "Qq"},
                                    {"access_token", account->accessToken},
                                    {"qqv2_id", account->usid},
                                    {"nickname", account->userName}});
}

void LoginController::showHUD(const std::string& label) {
    ProgressHUD& hud = overlay_.show(view());
    hud.setRemoveFromSuperViewOnHide(true);
    if (!label.empty()) hud.setLabelText(label);
}

void LoginController::toast(const std::string& message, std::optional<int> seconds) {
    if (seconds)
        NorviMessage::alertMesssageNoBtn(message, view(), *seconds);
    else
        NorviMessage::alertMesssageNoBtn(message, view());
}

void LoginController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Hidden first, before any reply handling, on every completion.
    overlay_.hide();
    using C = LoginController;
    // Built once for all instances; both sign-in kinds share applySignIn, and the code reply goes
    // to the code sender.
    static const ReplyRoutes<C> routes{{{kDoLogin.ctl, kDoLogin.act, &C::applySignIn},
                                        {kDoPhLogin.ctl, kDoPhLogin.act, &C::applySignIn},
                                        {kCodeReplyCtl, kCodeReplyAct, &C::applyCode},
                                        {kSyncLogin.ctl, {}, &C::applySyncLogin}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    // The code sender learns that the request ended after the reply has been applied, on every
    // completion.
    codeSender_.requestEnded(requests_);
}

// Only status 1 signs in; any other status shows the server's info.
void LoginController::applySignIn(const nlohmann::json& reply) {
    if (toInt(reply, "status") == 1)
        completeSignIn(reply);
    else
        NorviMessage::alert(toString(reply, "info"));
}

// Unlike a direct sign-in, a status other than 0 or 1 ends silently.
void LoginController::applySyncLogin(const nlohmann::json& reply) {
    switch (toInt(reply, "status")) {
        case 1:
            completeSignIn(reply);
            break;
        case 0:
            NorviMessage::alert(toString(reply, "info"));
            break;
        default:
            break;
    }
}

void LoginController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

void LoginController::completeSignIn(const nlohmann::json& reply) {
    // A success that names no user is no sign-in: the stored user stays as it was.
    if (!norviApp_->storeSignIn(reply)) return NorviMessage::alert("服务器访问失败");
    auto weak = weakSelf<LoginController>();
    // loginOK runs after a 0.4 delay through a weak handle, so a screen gone by then does nothing.
    loginOK_.start(0.4, [weak] {
        if (auto self = weak.lock()) self->loginOK();
    });
}

// A re-validation form or the root of a presented stack is dismissed; a screen pushed inside a
// stack is popped.
void LoginController::loginOK() {
    toast("登录成功！");
    auto nav = navigationController();
    if (isRevalidation_ || isPresentedRoot()) {
        if (nav) nav->dismissViewController(true);
    } else if (nav) {
        nav->popViewControllerAnimated(true);
    }
}

// True only when this screen is first in a navigation stack that was presented.
bool LoginController::isPresentedRoot() const {
    auto nav = navigationController();
    if (!nav || !nav->presentingViewController()) return false;
    const auto& stack = nav->viewControllers();
    return !stack.empty() && stack.front().get() == this;
}

// Each secondary screen opens in its own presented navigation stack over this one.
void LoginController::presentInNewStack(const std::shared_ptr<ViewController>& root) {
    presentViewController(MyNaController::withRoot(root), true);
}

void LoginController::nextBtnAction() {
    auto more = std::make_shared<MoreController>();
    more->setIsFromLogin(true);
    presentInNewStack(more);
}

void LoginController::registerAction() {
    auto registration = std::make_shared<RegisterController>();
    registration->setNibName(std::string("RegisterController"));
    presentInNewStack(registration);
}

void LoginController::forgetPwdAction() {
    auto recovery = std::make_shared<RetrievePwdController>();
    recovery->setNibName(std::string("RetrievePwdController"));
    recovery->setIsFromPresentView(true);
    presentInNewStack(recovery);
}

// Posts selectedIndex with "0" whether or not there was a navigation controller to dismiss.
void LoginController::back() {
    if (auto nav = navigationController()) nav->dismissViewController(true);
    NotificationCenter::defaultCenter().postNotification("selectedIndex", std::string("0"));
}

void LoginController::returnEdit() {
    loginView_->userNameFiled->resignFirstResponder();
    loginView_->pwdFiled->resignFirstResponder();
}

// Return in either field ends editing in both.
bool LoginController::textFieldShouldReturn(TextField&) {
    returnEdit();
    return true;
}

}  // namespace norvi

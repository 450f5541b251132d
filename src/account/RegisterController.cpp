/*
 * Builds the registration form and sends the registration. viewDidLoad styles the bar, adds the
 * "提交" button, sets the request delegate and title, then builds the four captioned rows inside one
 * bordered box. registerAction resigns the keyboard, runs the form checks and, if all pass, shows
 * the overlay and sends doregister. requestDone hides the overlay and hands every reply to
 * applyRegister. A stored sign-in starts a 0.9 s delayed call to reg_done, which closes the stack
 * and tells the tabs to pop to root.
 */
#include "account/RegisterController.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/StringUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"

namespace norvi {

namespace {

// Creates an account and signs it in: never cached, on the actions object.
constexpr auto kDoRegister = ServerCall::action("user", "doregister");

// Four rows of 40 make the box 160 high.
constexpr double kRegisterRowHeight = 40;
// Captions take x 8 to 45 (37 wide), and the fields start at x 45.
constexpr double kRegisterCaptionWidth = 45;

}  // namespace

RegisterController::RegisterController() = default;
RegisterController::~RegisterController() = default;

bool RegisterController::checkEmail(std::string_view address) {
    const std::string text(address);
    const std::int32_t a = indexOf(text, "@");
    const std::int32_t b = lastIndexOf(text, "@");
    const std::int32_t c = indexOf(text, ".");
    const std::int32_t d = lastIndexOf(text, ".");
    // The length is counted in UTF-16 units so it is on the same scale as the index positions it
    // is compared with.
    const auto n = static_cast<std::int32_t>(utf16Length(text));
    return a >= 1 && a < n - 1 && a == b && d > a && n > 4 && c > 0 && d < n - 1 && c != a + 1 && c != a - 1;
}

// Only the root view is made here; the form itself is built in viewDidLoad.
void RegisterController::loadView() {
    auto root = std::make_shared<View>(Screen::main().bounds());
    root->setBackgroundColor(Color::gray(0.93));
    setView(root);
}

// The form is built after the bar is styled, so its frames start below the bar.
void RegisterController::viewDidLoad() {
    // The form starts below the bar, as the sign-in screen's does.
    MyNaController::styleScreenBar(*this);
    layoutNavButton();
    requests_.setDelegate(weakSelf<HttpDelegate>());
    navigationItem().setTitle(std::string("注册"));
    buildForm();
    auto weak = weakSelf<RegisterController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithTitle("取消", "", "", [weak] {
        if (auto self = weak.lock()) self->back();
    }));
}

void RegisterController::layoutNavButton() {
    nextButton_ = ScreenButton::titled(Rect(0, 0, 50, 30), "提交", 16);
    // The tap reaches registerAction through a weak reference to the screen.
    ScreenButton::onTap(*nextButton_, weakSelf<RegisterController>(), &RegisterController::registerAction);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(nextButton_));
}

void RegisterController::buildForm() {
    const double w = Screen::main().bounds().width();
    bottomView_ = std::make_shared<View>(Rect(10, 20, w - 20, 4 * kRegisterRowHeight));
    bottomView_->setBackgroundColor(Color::white());
    bottomView_->setBorderColor(Color::gray(0.5, 0.4));
    bottomView_->setBorderWidth(0.6);
    bottomView_->setCornerRadius(4);
    view()->addSubview(bottomView_);

    // Each row points at its member, so one loop both lays out the form and fills user_email_
    // through user_pwd2_.
    struct Row {
        const char* caption;
        const char* placeholder;
        bool secure;
        KeyboardType keyboard;
        std::shared_ptr<TextField>* field;
    };
    // The order of these rows sets the top-to-bottom order: y grows by 40 per row.
    const Row rows[] = {
        {"邮箱", "请输入邮箱地址", false, KeyboardType::EmailAddress, &user_email_},
        {"昵称", "请输入昵称", false, KeyboardType::Default, &user_name_},
        {"密码", "请输入密码", true, KeyboardType::Default, &user_pwd_},
        {"确认", "请再次输入密码", true, KeyboardType::Default, &user_pwd2_},
    };
    double y = 0;
    for (const Row& row : rows) {
        auto caption = std::make_shared<Label>(Rect(8, y, kRegisterCaptionWidth - 8, kRegisterRowHeight));
        caption->setText(row.caption);
        caption->setFont(Font::systemFont(14));
        caption->setTextColor(Color::gray(0.4));
        bottomView_->addSubview(caption);

        // On a 375-wide screen the field is 375-20-45-8 = 302 wide, so it ends 8 inside the
        // 355-wide box.
        auto field = std::make_shared<TextField>(
            Rect(kRegisterCaptionWidth, y, w - 20 - kRegisterCaptionWidth - 8, kRegisterRowHeight));
        field->setPlaceholder(row.placeholder);
        field->setFont(Font::systemFont(14));
        field->setSecureTextEntry(row.secure);
        field->setKeyboardType(row.keyboard);
        // The lambda captures nothing, so the static editDone resigns whichever field fired the
        // return key.
        field->addTarget([](Control& sender) { editDone(static_cast<TextField&>(sender)); },
                         ControlEvent::EditingDidEndOnExit);
        bottomView_->addSubview(field);
        *row.field = std::move(field);
        y += kRegisterRowHeight;
    }
    // Hairlines under each row, from the fields' edge.
    for (double lineY : {39.4, 79.4, 119.4, 159.4}) {
        auto line = std::make_shared<View>(Rect(kRegisterCaptionWidth, lineY, w - 64, 0.5));
        line->setBackgroundColor(Color::gray(0.24, 0.2));
        bottomView_->addSubview(line);
    }
}

void RegisterController::editDone(TextField& field) { field.resignFirstResponder(); }

void RegisterController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Hides the overlay so it does not stay up over a screen that is leaving.
    hideHud();
}

void RegisterController::back() {
    // The screen is the root of a presented stack, so the dismissal goes through its navigation
    // controller. Without one, nothing happens.
    if (auto nav = navigationController()) nav->dismissViewController(true);
}

void RegisterController::registerAction() {
    // The keyboard goes before any check alert appears.
    for (const auto* field : {&user_email_, &user_name_, &user_pwd_, &user_pwd2_}) (*field)->resignFirstResponder();
    const std::string email = user_email_->text();
    const std::string pwd = user_pwd_->text();
    // The checks run in list order. For an empty e-mail, only "邮箱地址不能为空" is shown and the format
    // rule is never reached. The second password must equal the first.
    if (!FormChecks::pass(FormChecks::Tell::Alert, view(),
                          {{email, FormCheck::empty("邮箱地址不能为空")},
                           {email, FormCheck::rule(&RegisterController::checkEmail, "无效的邮箱格式")},
                           {user_name_->text(), FormCheck::empty("昵称不能为空")},
                           {pwd, FormCheck::empty("密码不能为空")},
                           {user_pwd2_->text(), FormCheck::empty("确认密码不能为空")},
                           {user_pwd2_->text(), FormCheck::differsFrom(pwd, "请确认两次输入密码一致")}}))
        return;

    // The overlay stays up until requestDone hides it for the reply or the failure.
    overlay_.show(view());
    // The password goes as typed; the request layer's own referrer id takes the place of the empty one.
    requests_.send(kDoRegister,
                   {{"user_name", user_name_->text()}, {"user_email", email}, {"user_pwd", pwd}, {"ref_uid", ""}});
}

void RegisterController::hideHud() { overlay_.hide(); }

void RegisterController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Whatever it echoes, the one request's reply; the sign-in status is not read.
    static const ReplyRoutes<RegisterController> routes{{{{}, {}, &RegisterController::applyRegister}},
                                                        NoReply::alert()};
    // Hides the overlay first, so no handler's alert appears under it.
    hideHud();
    routes.dispatch(*this, reply);
}

void RegisterController::applyRegister(const nlohmann::json& reply) {
    // Any status other than 1 alerts the server's info and leaves the form as typed.
    if (toInt(reply, "status") != 1) return NorviMessage::alert(toString(reply, "info"));
    // A success that names no user signs nobody in: the stored user stays and the form stays.
    if (!GlobalVariables::sharedInstance().storeSignIn(reply)) return NorviMessage::alert("服务器访问失败");
    auto weak = weakSelf<RegisterController>();
    // The call waits 0.9 s. It holds only a weak reference, so if the screen is gone by then,
    // nothing runs.
    regDone_.start(0.9, [weak] {
        if (auto self = weak.lock()) self->reg_done();
    });
}

void RegisterController::reg_done() {
    // The message shows on this view first; the stack's dismissal and the pop-to-root notification
    // follow.
    NorviMessage::alertMesssageNoBtn("注册成功！", view());
    if (auto nav = navigationController()) nav->dismissViewController(true);
    NotificationCenter::defaultCenter().postNotification("popToRootViewController");
}

}  // namespace norvi

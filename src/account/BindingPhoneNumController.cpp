/*
 * A screen that binds a new phone number. It holds a scroll view with the number, the code field,
 * a send-code button and a submit button. The code button goes through the code sender, and
 * submitting posts the number and code as the dophbind action. Both replies return to requestDone,
 * which hides the overlay, ends the code request and routes the reply by controller and action;
 * the routes fall back to NoReply::alert(). While the keyboard shows, the scroll view shortens to
 * fit above it. The keyboard observers are removed on disappearing or on destruction, whichever
 * comes first.
 */
#include "account/BindingPhoneNumController.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/ChangeUserPhoneController.h"
#include "account/FormChecks.h"
#include "account/FormOverlay.h"
#include "core/ReplyRoutes.h"
#include "core/StringUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"

namespace norvi {

namespace {

// An action: a stored old binding must never answer a new one.
constexpr auto kBindingNumCall = ServerCall::action("user", "dophbind");

// A function-local static, built on first use and shared by the constructor and the reply routes.
const CodeSenderSetup& bindingNumCodeSetup() {
    static const CodeSenderSetup setup = CodeSenderSetup::bindingPhoneNum();
    return setup;
}

std::shared_ptr<TextField> bindingNumField(const Rect& frame, const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setBorderWidth(0.8);
    field->setBorderColor(Color::gray(0.5, 0.4));
    field->setCornerRadius(4);
    field->setFont(Font::systemFont(15));
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    // An empty 8-point left view insets the typed text from the border.
    field->setLeftView(std::make_shared<View>(Rect(0, 0, 8, frame.height())));
    field->setLeftViewMode(TextField::ViewMode::Always);
    return field;
}

std::shared_ptr<Button> bindingNumButton(const Rect& frame, const std::string& title, double fontSize,
                                         const char* normal, const char* highlighted) {
    auto button = ScreenButton::titled(frame, title, fontSize);
    button->setBackgroundImage(Image::named(normal), ControlState::Normal);
    button->setBackgroundImage(Image::named(highlighted), ControlState::Highlighted);
    return button;
}

// The height in a keyboard frame written as "(x, y, width, height)", in whole points; 0 when unreadable.
double bindingKeyboardHeight(const std::string& frame) {
    // Example: "(0, 451, 375, 216.5)" yields 216, because strtod stops at the ")". With no comma,
    // lastIndexOf gives a negative index and the result is 0.
    const std::int32_t comma = lastIndexOf(frame, ",");
    if (comma < 0) return 0;
    const double height = std::strtod(frame.c_str() + comma + 1, nullptr);
    // A non-finite, zero or negative height counts as unreadable and yields 0.
    return std::isfinite(height) && height > 0 ? std::floor(height) : 0;
}

}  // namespace

BindingPhoneNumController::BindingPhoneNumController() : codeSender_(bindingNumCodeSetup()) {}

// The flag checked in stopObservingKeyboard lets this run safely after viewWillDisappear already
// removed the observers.
BindingPhoneNumController::~BindingPhoneNumController() { stopObservingKeyboard(); }

void BindingPhoneNumController::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    navigationItem().setTitle(std::string("绑定手机号码"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    buildForm();
    // This must follow buildForm, which creates verificationBtn_.
    codeSender_.attach(verificationBtn_, view());

    auto& center = NotificationCenter::defaultCenter();
    auto weak = weakSelf<BindingPhoneNumController>();
    // The weak capture makes a late notification do nothing. A note without an object gives an
    // empty frame, read as height 0.
    center.addObserver(this, Keyboard::WillShowNotification, [weak](const Notification& note) {
        if (auto s = weak.lock()) s->keyboardWillShow(note.object.value_or(""));
    });
    center.addObserver(this, Keyboard::WillHideNotification, [weak](const Notification&) {
        if (auto s = weak.lock()) s->keyboardWillHide();
    });
    // Set only after both observers are added, so stopObservingKeyboard removes them at most once.
    observesKeyboard_ = true;
}

void BindingPhoneNumController::buildForm() {
    const double w = Screen::main().bounds().width();
    myScrollView_ = std::make_shared<ScrollView>(Rect(0, 0, w, view()->frame().height()));
    myScrollView_->setDelegate(weakSelf<ScrollViewDelegate>());
    view()->addSubview(myScrollView_);

    // isBinding_ is read when viewDidLoad builds the form. With the tip, the fields start at y 51,
    // the code row at 101, the submit button at 156 and the form height is 211. Without it they
    // are 30, 80, 135 and 190.
    headTipLabel_ = std::make_shared<Label>(Rect(10, 15, w - 20, isBinding_ ? 21 : 0));
    headTipLabel_->setFont(Font::systemFont(14));
    headTipLabel_->setTextColor(Color(0.988, 0.435, 0.0275, 1));
    headTipLabel_->setText(std::string("重新绑定后，原手机号码将不能作为登录凭证"));
    headTipLabel_->setHidden(!isBinding_);

    nowPhoneNumField_ = bindingNumField(Rect(10, headTipLabel_->frame().maxY() + 15, w - 20, 35), kPhonePlaceholder);
    nowPhoneNumField_->setKeyboardType(KeyboardType::PhonePad);
    const double codeY = nowPhoneNumField_->frame().maxY() + 15;
    verificationNumField_ = bindingNumField(Rect(10, codeY, w - 140, 35), kCodePlaceholder);
    // The code field ends at w - 130, and the button starts 10 points later at w - 120.
    verificationBtn_ =
        bindingNumButton(Rect(w - 120, codeY, 110, 35), "获取验证码", 14, "btn_buy_01.png", "btn_buy_02.png");
    submitBtn_ = bindingNumButton(Rect(10, verificationNumField_->frame().maxY() + 20, w - 20, 35), "确认提交", 15,
                                  "btn_submit_01.png", "btn_submit_02.png");
    auto weak = weakSelf<BindingPhoneNumController>();
    ScreenButton::onTap(*verificationBtn_, weak, &BindingPhoneNumController::loadNetData);
    ScreenButton::onTap(*submitBtn_, weak, &BindingPhoneNumController::loadNetData2);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{
             headTipLabel_, nowPhoneNumField_, verificationNumField_, verificationBtn_, submitBtn_})
        myScrollView_->addSubview(v);

    const double formHeight = submitBtn_->frame().maxY() + 20;
    myScrollView_->setContentSize(Size{w, formHeight});
    // The scroll view starts as tall as the form, not as the whole view.
    setScrollHeight(formHeight);
}

void BindingPhoneNumController::setScrollHeight(double height) {
    Rect f = myScrollView_->frame();
    myScrollView_->setFrame(Rect(f.x(), f.y(), f.width(), height));
}

void BindingPhoneNumController::keyboardWillShow(const std::string& endFrame) {
    // Example: a 603-point view and a 216-point keyboard give 603 - 216 - 30 = 357. An unreadable
    // frame leaves the view height less 30.
    setScrollHeight(view()->frame().height() - bindingKeyboardHeight(endFrame) - 30);
}

// Restores the height buildForm set, the submit button's bottom plus 20.
void BindingPhoneNumController::keyboardWillHide() { setScrollHeight(submitBtn_->frame().maxY() + 20); }

void BindingPhoneNumController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    stopObservingKeyboard();
}

void BindingPhoneNumController::stopObservingKeyboard() {
    if (!observesKeyboard_) return;
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, Keyboard::WillShowNotification);
    center.removeObserver(this, Keyboard::WillHideNotification);
    observesKeyboard_ = false;
}

// The code is requested for whatever the number field holds.
void BindingPhoneNumController::loadNetData() { codeSender_.request(requests_, nowPhoneNumField_->text()); }

void BindingPhoneNumController::loadNetData2() {
    // No length test on this form: any number the user typed goes to the server.
    if (!FormChecks::pass(FormChecks::Tell::Toast, view(),
                          {{nowPhoneNumField_->text(), FormCheck::empty("请输入新号码", kPhonePlaceholder)},
                           {verificationNumField_->text(), FormCheck::empty("请输入验证码", kCodePlaceholder)}}))
        return;
    // The overlay stays up until requestDone, whichever reply arrives.
    overlay_.show(view());
    requests_.send(kBindingNumCall,
                   {{"mobile", nowPhoneNumField_->text()}, {"sms_verify", verificationNumField_->text()}});
}

void BindingPhoneNumController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once. Each route pairs a controller and action with the method that takes that reply.
    static const ReplyRoutes<BindingPhoneNumController> routes{
        {{bindingNumCodeSetup().replyCtl, bindingNumCodeSetup().replyAct, &BindingPhoneNumController::applyCode},
         {kBindingNumCall.ctl, kBindingNumCall.act, &BindingPhoneNumController::applyBinding}},
        NoReply::alert()};
    overlay_.hide();
    // The overlay and the code request are cleared before routing, for every reply, error or not.
    codeSender_.requestEnded(requests_);
    routes.dispatch(*this, reply);
}

void BindingPhoneNumController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

void BindingPhoneNumController::applyBinding(const nlohmann::json& reply) {
    // The binding reply is handled by ChangeUserPhoneController's shared applyBindingReply, with
    // this screen passed in.
    ChangeUserPhoneController::applyBindingReply(*this, reply);
}

}  // namespace norvi

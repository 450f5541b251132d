/*
 * Builds the sign-in screen's views once, working every frame out from the frame passed in, and
 * hangs them in three groups: the form panel with the mode tabs, icon, fields and code button; the
 * sign-in and recovery buttons on the root view; and the external-account panel with its strip
 * above it. The members are const and set in the initializer list, so the header's declaration
 * order is the order they are made in. Nothing here reacts to taps or switches modes.
 */
#include "account/LoginView.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

// The margin at the sides of the form panel and the sign-in button, and the height of the tab and
// field rows. The panel is three rows plus 10 tall, so 130.
constexpr double kLoginMargin = 10;
constexpr double kLoginRowHeight = 40;

// Title and colour are set for the normal state only, and every button made here uses the 15-point
// system font.
std::shared_ptr<Button> loginButton(const Rect& frame, const std::string& title, const Color& titleColor) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(titleColor, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(15));
    return button;
}

// Fields show their clear button only while they are being edited.
std::shared_ptr<TextField> loginField(const Rect& frame, const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(15));
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    return field;
}

}  // namespace

// With a 320-wide frame, the panel spans 300 from x 10 and each tab is 150 wide. The fields start
// at x 40 inside the panel, are 250 wide and end at 290. The code button sits at x 190, over the
// second field's row. The foot panel starts 76 above the bottom and is 118 tall, so 42 points of
// it lie below the frame. The strip sits just above it, and the two social buttons leave a
// 20-point gap around the centre.
LoginView::LoginView(const Rect& frame)
    : View(frame),
      loginBottomView(
          std::make_shared<View>(Rect(kLoginMargin, 15, frame.width() - 2 * kLoginMargin, 3 * kLoginRowHeight + 10))),
      commonLoginBtn(loginButton(Rect(0, 0, (frame.width() - 2 * kLoginMargin) / 2, kLoginRowHeight), "普通登录",
                                 Color::gray(0.2))),
      phoneLoginBtn(loginButton(
          Rect((frame.width() - 2 * kLoginMargin) / 2, 0, (frame.width() - 2 * kLoginMargin) / 2, kLoginRowHeight),
          "手机动态码登录", Color::gray(0.2))),
      userNameImg(std::make_shared<ImageView>(Rect(10, 50, 20, 20))),
      userNameFiled(loginField(Rect(40, 45, frame.width() - 70, kLoginRowHeight), "Email 或 昵称")),
      pwdFiled(loginField(Rect(40, 90, frame.width() - 70, kLoginRowHeight), "输入密码")),
      getVerificationCodeBtn(loginButton(Rect(frame.width() - 2 * kLoginMargin - 110, 93, 100, 34), "获取验证码",
                                         Color(0.988, 0.435, 0.0275))),
      loginBtn(loginButton(Rect(kLoginMargin, 175, frame.width() - 2 * kLoginMargin, 44), "登录", Color::white())),
      forgetPwd(loginButton(Rect(frame.width() - 100, 228, 90, 30), "忘记密码？", Color::gray(0.4))),
      otherLoginView(std::make_shared<View>(Rect(0, frame.height() - 76, frame.width(), kOtherLoginHeight))),
      otherLoginTopImageview(
          std::make_shared<ImageView>(Rect(0, frame.height() - 76 - kStripHeight, frame.width(), kStripHeight))),
      otherLoginBtn(loginButton(Rect(0, 0, frame.width(), 36), "使用合作账号登录", Color::gray(0.4))),
      sinaloginBtn(loginButton(Rect(frame.width() / 2 - 110, 44, 100, 60), "微博登录", Color::gray(0.2))),
      qqloginBtn(loginButton(Rect(frame.width() / 2 + 10, 44, 100, 60), "QQ登录", Color::gray(0.2))) {
    setBackgroundColor(Color::gray(0.93));
    addSubview(loginBottomView);
    loginBottomView->setBackgroundColor(Color::clear());
    // The tabs get white backgrounds while the panel behind them stays clear.
    for (const auto& tab : {commonLoginBtn, phoneLoginBtn}) tab->setBackgroundColor(Color::white());
    loginBottomView->addSubview(commonLoginBtn);
    loginBottomView->addSubview(phoneLoginBtn);
    loginBottomView->addSubview(userNameImg);
    loginBottomView->addSubview(userNameFiled);
    loginBottomView->addSubview(pwdFiled);
    loginBottomView->addSubview(getVerificationCodeBtn);
    // Only the second field masks its text.
    pwdFiled->setSecureTextEntry(true);
    loginBtn->setBackgroundColor(Color(0.988, 0.435, 0.0275));
    loginBtn->setCornerRadius(4);
    addSubview(loginBtn);
    addSubview(forgetPwd);
    otherLoginTopImageview->setImage(Image::named("login_other_top.png"));
    addSubview(otherLoginTopImageview);
    otherLoginView->addSubview(otherLoginBtn);
    otherLoginView->addSubview(sinaloginBtn);
    otherLoginView->addSubview(qqloginBtn);
    // The foot panel is added last, so it is drawn above the views added before it.
    addSubview(otherLoginView);
}

}  // namespace norvi

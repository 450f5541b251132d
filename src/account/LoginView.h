#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class TextField;

// The sign-in screen's fixed layout, as its interface file lays it out: the bordered form panel with the two
// mode tabs, the icon, the two fields and the code button; the sign-in and recovery buttons below it; the
// external-account panel at the foot with its strip above. The screen adjusts these views per mode and form.
class LoginView : public View {
public:
    explicit LoginView(const Rect& frame);
    std::string className() const override { return "LoginView"; }

    // The external-account panel's height (its lowered form shows the top 76 points).
    static constexpr double kOtherLoginHeight = 118;
    static constexpr double kStripHeight = 11;

    const std::shared_ptr<View> loginBottomView;
    const std::shared_ptr<Button> commonLoginBtn;
    const std::shared_ptr<Button> phoneLoginBtn;
    const std::shared_ptr<ImageView> userNameImg;
    const std::shared_ptr<TextField> userNameFiled;
    const std::shared_ptr<TextField> pwdFiled;
    const std::shared_ptr<Button> getVerificationCodeBtn;
    const std::shared_ptr<Button> loginBtn;
    const std::shared_ptr<Button> forgetPwd;
    const std::shared_ptr<View> otherLoginView;
    const std::shared_ptr<ImageView> otherLoginTopImageview;
    const std::shared_ptr<Button> otherLoginBtn;
    const std::shared_ptr<Button> sinaloginBtn;
    const std::shared_ptr<Button> qqloginBtn;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class GlobalVariables;
class Label;
class LoginView;
class ProgressHUD;
struct ShareResponse;

// The sign-in screen: by account name and password (mode 1), by mobile number and SMS code (mode 2), or
// with a QQ or Sina account through the social service. It stores the signed-in user in the application
// state and tells no caller: screens read `is_login` when they appear again.
//
// Opened pushed (`isShowBack` YES over another screen, NO on the account tab), or presented as the root of
// a new stack: to re-validate the stored user (`isRevalidation`) or after a sign-out (neither flag). A
// presented sign-in screen is dismissed with its stack after a successful sign-in; a pushed one pops.
class LoginController : public ViewController, public HttpDelegate, public TextFieldDelegate {
public:
    LoginController();
    ~LoginController() override;
    std::string className() const override { return "LoginController"; }

    // Asks the stored user to confirm the password (the session stays).
    bool isRevalidation() const { return isRevalidation_; }
    void setIsRevalidation(bool v) { isRevalidation_ = v; }
    // Pushed onto a navigation stack (keeps the bar's back button).
    bool isShowBack() const { return isShowBack_; }
    void setIsShowBack(bool v) { isShowBack_ = v; }

    const CodeSender& codeSender() const { return codeSender_; }
    // 1: name and password; 2: mobile and code.
    int loginType() const { return loginType_; }
    bool isOtherLoginViewShow() const { return isOtherLoginViewShow_; }
    // The layout's views (after the view loaded).
    const std::shared_ptr<LoginView>& loginView() const { return loginView_; }
    // The re-validation forms' header ("请绑定手机", "账号登录"); nothing otherwise.
    const std::shared_ptr<Label>& headerLabel() const { return headerLabel_; }
    // The picture name shown left of the first field.
    const std::string& userNameIcon() const { return userNameIcon_; }

    // The device identifier sent with a sign-in by name: the MD5 digest (32 lowercase hexadecimal digits)
    // of "%02X:%02X:%02X:%02X:%02X:%02X" over the hardware address of "en0". When that address cannot be
    // read, the all-zero address stands in ("00:00:00:00:00:00"), so the server always sees the same form.
    static std::string deviceuid();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The mode tabs.
    void commonLoginAction();
    void phoneLoginAction();
    void loginAction();
    void getVerificationCodeAction();
    void otherLoginAction();
    void sinaloginAction();
    void qqloginAction();
    // Ends editing of both fields.
    void returnEdit();
    // "更多", "注册", the recovery button and the re-validation forms' "取消".
    void nextBtnAction();
    void registerAction();
    void forgetPwdAction();
    void back();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    bool textFieldShouldReturn(TextField&) override;

private:
    void initMyView();
    void applyRevalidationForm();
    void showHeader(const std::string& text);
    void showBack();
    void placeOtherLoginView(bool raised, bool animated);
    void showOtherLoginView() { placeOtherLoginView(true, true); }
    void hideOtherLoginView() { placeOtherLoginView(false, true); }
    void setIcon(const std::string& name);
    // Mode 1 or 2, as the mode tabs switch.
    void switchMode(int loginType);

    void loadNetData();
    void loadNetDataPhoneLogin();
    void loadNetDataCode();
    void startSocialSignIn(const std::string& platform);
    void socialSignInEnded(const std::string& platform, const ShareResponse& response);
    void showHUD(const std::string& label);
    void toast(const std::string& message, std::optional<int> seconds = std::nullopt);

    void applySignIn(const nlohmann::json& reply);
    void applySyncLogin(const nlohmann::json& reply);
    void applyCode(const nlohmann::json& reply);
    void completeSignIn(const nlohmann::json& reply);
    void loginOK();
    // The screen is the root of a stack that is presented (re-validation, or after a sign-out).
    bool isPresentedRoot() const;
    // The stored user ("" when none is signed in) as it stands now.
    std::string storedUser() const;
    void presentInNewStack(const std::shared_ptr<ViewController>& root);

    bool isRevalidation_ = false;
    bool isShowBack_ = false;
    // The stored user when the screen first appeared, once it has.
    std::optional<std::string> userAtFirstAppearance_;
    int loginType_ = 1;
    bool isOtherLoginViewShow_ = false;
    std::string userNameIcon_;
    GlobalVariables* norviApp_ = nullptr;
    ScreenRequests requests_;
    CodeSender codeSender_;
    std::shared_ptr<ProgressHUD> HUD_;
    std::shared_ptr<LoginView> loginView_;
    std::shared_ptr<Label> headerLabel_;
    DelayedCall loginOK_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class ProgressHUD;
class TextField;
class View;

// The registration screen, presented from the sign-in screen as the root of a new stack: e-mail, nickname
// and the password twice. The checks run in order and the first failure is told in an alert; the
// registration ({user, doregister}) is an action. An accepted one stores the new user as signed in and,
// 0.9 s later, says so, closes its stack and sends every tab back to its root (the shell then shows the
// account centre).
class RegisterController : public ViewController, public HttpDelegate {
public:
    RegisterController();
    ~RegisterController() override;
    std::string className() const override { return "RegisterController"; }

    // The e-mail rule: exactly one "@", neither first nor last; a "." after it; the first "." neither first
    // nor beside the "@"; the last character no "."; at least five characters. Positions count UTF-16 units.
    static bool checkEmail(std::string_view address);

    const std::shared_ptr<TextField>& user_email() const { return user_email_; }
    const std::shared_ptr<TextField>& user_name() const { return user_name_; }
    const std::shared_ptr<TextField>& user_pwd() const { return user_pwd_; }
    const std::shared_ptr<TextField>& user_pwd2() const { return user_pwd2_; }
    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<Button>& nextButton() const { return nextButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // "提交": the checks, then the registration.
    void registerAction();
    // "取消": closes the screen's stack.
    void back();
    // Ends editing of the field.
    static void editDone(TextField& field);

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

private:
    void buildForm();
    void layoutNavButton();
    void applyRegister(const nlohmann::json& reply);
    void reg_done();
    void hideHud();

    ScreenRequests requests_;
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<TextField> user_email_;
    std::shared_ptr<TextField> user_name_;
    std::shared_ptr<TextField> user_pwd_;
    std::shared_ptr<TextField> user_pwd2_;
    std::shared_ptr<Button> nextButton_;
    ActionOverlay overlay_;
    DelayedCall regDone_;
};

}  // namespace norvi

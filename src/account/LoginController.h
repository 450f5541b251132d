#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The sign-in screen. For now it holds the modes the shell and the sign-in rule set on it; its forms and
// requests come with the account screens.
class LoginController : public ViewController {
public:
    std::string className() const override { return "LoginController"; }

    // Asks the stored user to confirm the password (the session stays).
    bool isRevalidation() const { return isRevalidation_; }
    void setIsRevalidation(bool v) { isRevalidation_ = v; }
    // Pushed onto a navigation stack (keeps the bar's back button).
    bool isShowBack() const { return isShowBack_; }
    void setIsShowBack(bool v) { isShowBack_ = v; }

private:
    bool isRevalidation_ = false;
    bool isShowBack_ = false;
};

}  // namespace norvi

#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The password recovery screen. For now it holds how it was opened; its form comes with the account
// screens.
class RetrievePwdController : public ViewController {
public:
    std::string className() const override { return "RetrievePwdController"; }

    // Presented as the root of its own stack (from the sign-in screen) rather than pushed.
    bool isFromPresentView() const { return isFromPresentView_; }
    void setIsFromPresentView(bool v) { isFromPresentView_ = v; }

private:
    bool isFromPresentView_ = false;
};

}  // namespace norvi

#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The More screen. For now it holds how it was opened; its rows come with the account screens.
class MoreController : public ViewController {
public:
    std::string className() const override { return "MoreController"; }

    // Presented from the sign-in screen (as the root of its own stack).
    bool isFromLogin() const { return isFromLogin_; }
    void setIsFromLogin(bool v) { isFromLogin_ = v; }

private:
    bool isFromLogin_ = false;
};

}  // namespace norvi

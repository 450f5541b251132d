#pragma once

#include <memory>
#include <string>

#include "account/LoginOutDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

// Account settings: completing a temporary account, the masked mobile, password change, binding, addresses,
// external accounts and the sign-out.
class ChangeUserInfoController : public ViewController {
public:
    std::string className() const override { return "ChangeUserInfoController"; }

    // Told after the sign-out.
    std::shared_ptr<LoginOutDelegate2> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoginOutDelegate2> d) { delegate_ = std::move(d); }

private:
    std::weak_ptr<LoginOutDelegate2> delegate_;
};

}  // namespace norvi

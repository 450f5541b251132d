#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace norvi {

class LoginOutDelegate;

// The account centre, root of the shell's account tab. For now it holds what the shell sets on it; its
// rows, requests and image picker come with the account screens.
class AccountCenterController : public ViewController {
public:
    std::string className() const override { return "AccountCenterController"; }

    std::shared_ptr<LoginOutDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoginOutDelegate> d) { delegate_ = std::move(d); }

private:
    std::weak_ptr<LoginOutDelegate> delegate_;
};

}  // namespace norvi

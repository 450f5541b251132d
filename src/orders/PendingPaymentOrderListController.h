#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in user's unpaid orders, page by page.
class PendingPaymentOrderListController : public ViewController {
public:
    std::string className() const override { return "PendingPaymentOrderListController"; }

    // Navigation title, set by the opener before the screen loads.
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(std::string v) { titleStr_ = std::move(v); }

private:
    std::string titleStr_;
};

}  // namespace norvi

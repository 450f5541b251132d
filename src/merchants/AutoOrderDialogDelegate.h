#pragma once

#include <string>

namespace norvi {

// What the self-service order dialog hands its host. The host sends the order and opens the new one.
class AutoOrderDialogDelegate {
public:
    virtual ~AutoOrderDialogDelegate() = default;
    // "确定" with an amount that passed the check: the amount exactly as typed.
    virtual void autoOrderConfirmed(const std::string& money) = 0;
    // The dialog was closed ("取消" or a tap on the dim area around the panel).
    virtual void autoOrderClosed() {}
};

}  // namespace norvi

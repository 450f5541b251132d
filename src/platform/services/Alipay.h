#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

struct AlipayResult {
    int resultStatus = 0;  // 9000: paid
    std::string result;
    std::string memo;
};

// The Alipay hand-off. processOrder() is recorded; a test or the console ends it with finishOrder().
//
// Return addresses: Alipay hands control back with an address of the form
//     <scheme>://safepay/?resultStatus=<integer>&result=<text>&memo=<text>
// whose query values are percent-encoded ("+" reads as a space). processOrderWithPaymentResult reads it:
// the host must be "safepay" and resultStatus a decimal integer; result and memo may be missing (empty).
// Anything else gives no result. returnURL() builds such an address.
class Alipay {
public:
    using Callback = std::function<void(const AlipayResult&)>;
    struct Order {
        std::string orderString;
        std::string scheme;
    };

    static Alipay& shared();

    void processOrder(const std::string& orderString, const std::string& scheme, Callback callback);
    static std::optional<AlipayResult> processOrderWithPaymentResult(const std::string& url);
    static std::string returnURL(const std::string& scheme, const AlipayResult& result);

    const std::vector<Order>& orders() const { return orders_; }
    // Answers the last order's callback (once). Answers whether there was one waiting.
    bool finishOrder(const AlipayResult& result);

    void resetForTesting();

private:
    Alipay() = default;
    std::vector<Order> orders_;
    Callback pending_;
};

}  // namespace norvi

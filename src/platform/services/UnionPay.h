#pragma once

#include <memory>
#include <string>
#include <vector>

namespace norvi {

class ViewController;

// What the UnionPay plug-in reports when its screens end: a result text ("success", "fail", "cancel").
class UnionPayDelegate {
public:
    virtual ~UnionPayDelegate() = default;
    virtual void unionPayResult(const std::string& result) = 0;
};

// The UnionPay payment plug-in. startPay() records the transaction number, the mode, the screen its own
// screens would be shown from and the delegate; a test or the console ends the payment with finishPay(),
// which reports to the delegate of the last payment started. Nothing is kept alive by the plug-in: a screen
// or delegate that has gone hears nothing.
class UnionPay {
public:
    struct Payment {
        std::string tn;
        std::string mode;
        std::weak_ptr<ViewController> presenting;
        std::weak_ptr<UnionPayDelegate> delegate;
    };

    static UnionPay& shared();

    // Answers whether the plug-in took the payment (it needs a transaction number).
    bool startPay(const std::string& tn, const std::string& mode, const std::shared_ptr<ViewController>& presenting,
                  std::weak_ptr<UnionPayDelegate> delegate);
    const std::vector<Payment>& payments() const { return payments_; }
    // Reports the result of the last payment started, once. Answers whether a delegate heard it.
    bool finishPay(const std::string& result);

    void resetForTesting();

private:
    UnionPay() = default;
    std::vector<Payment> payments_;
    bool pending_ = false;
};

}  // namespace norvi

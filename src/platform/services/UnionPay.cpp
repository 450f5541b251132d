/*
 * Keeps a log of every payment started and one pending flag; finishPay settles only the newest
 * payment, once, by locking its weak delegate.
 */
#include "platform/services/UnionPay.h"

namespace norvi {

UnionPay& UnionPay::shared() {
    static UnionPay plugin;
    return plugin;
}

bool UnionPay::startPay(const std::string& tn, const std::string& mode,
                        const std::shared_ptr<ViewController>& presenting, std::weak_ptr<UnionPayDelegate> delegate) {
    if (tn.empty()) return false;
    payments_.push_back(Payment{tn, mode, presenting, std::move(delegate)});
    pending_ = true;
    return true;
}

bool UnionPay::finishPay(const std::string& result) {
    // A second finishPay, or one before any startPay, reports nothing.
    if (!pending_ || payments_.empty()) return false;
    // Cleared before the delegate lookup, so a payment whose delegate is gone is still settled and
    // cannot be reported later.
    pending_ = false;
    auto delegate = payments_.back().delegate.lock();
    if (!delegate) return false;
    delegate->unionPayResult(result);
    return true;
}

void UnionPay::resetForTesting() {
    payments_.clear();
    pending_ = false;
}

}  // namespace norvi

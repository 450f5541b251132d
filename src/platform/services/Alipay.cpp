/*
 * Records Alipay order hand-offs and keeps one pending callback for finishOrder to answer. It also
 * parses and builds the safepay return addresses with UrlParts. The recorded order list only grows
 * until resetForTesting.
 */
#include "platform/services/Alipay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/services/UrlParts.h"

namespace norvi {

Alipay& Alipay::shared() {
    static Alipay alipay;
    return alipay;
}

void Alipay::processOrder(const std::string& orderString, const std::string& scheme, Callback callback) {
    // A second processOrder replaces the waiting callback, so the earlier callback is dropped and
    // never called.
    orders_.push_back(Order{orderString, scheme});
    pending_ = std::move(callback);
}

bool Alipay::finishOrder(const AlipayResult& result) {
    if (!pending_) return false;
    // The callback is taken out before it runs, so it may start a new order without this call
    // clearing it afterwards.
    Callback callback = std::move(pending_);
    pending_ = nullptr;
    callback(result);
    return true;
}

std::optional<AlipayResult> Alipay::processOrderWithPaymentResult(const std::string& url) {
    if (UrlParts::host(url) != "safepay") return std::nullopt;
    const auto status = UrlParts::queryValue(url, "resultStatus");
    if (!status || status->empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    // Parses the status with error checks. "9000" gives 9000, and "90x" stops at 'x' and is
    // refused. A number beyond long's range sets errno, and the INT bounds catch a long that is
    // wider than int.
    const long value = std::strtol(status->c_str(), &end, 10);
    if (errno != 0 || end == status->c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    AlipayResult result;
    result.resultStatus = static_cast<int>(value);
    result.result = UrlParts::queryValue(url, "result").value_or("");
    result.memo = UrlParts::queryValue(url, "memo").value_or("");
    return result;
}

std::string Alipay::returnURL(const std::string& scheme, const AlipayResult& result) {
    return scheme + "://safepay/?resultStatus=" + std::to_string(result.resultStatus) +
           "&result=" + UrlParts::encode(result.result) + "&memo=" + UrlParts::encode(result.memo);
}

void Alipay::resetForTesting() {
    orders_.clear();
    pending_ = nullptr;
}

}  // namespace norvi

/*
 * Answers a coupon detail from the data folder's file for a numeric id, or with a failure reply,
 * and stamps the route's ctl and act on either.
 */
#include "SampleCoupons.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace norvi {

namespace {

// Sample coupon ids are decimal numbers; nothing else reaches the file system.
bool isCouponId(const std::string& id) {
    return !id.empty() && id.size() <= 12 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

nlohmann::json couponDetailReply(const std::string& couponId,
                                 const std::function<std::optional<nlohmann::json>(const std::string&)>& readFile) {
    std::optional<nlohmann::json> reply;
    if (isCouponId(couponId) && readFile) reply = readFile("youhui/" + couponId + ".json");
    // A non-numeric id, an empty reader, a missing file or a file that is not an object all fall
    // back to the failure reply.
    if (!reply || !reply->is_object()) reply = nlohmann::json{{"status", 0}, {"info", "该优惠券不存在或已下架"}};
    (*reply)["ctl"] = "youhui";
    (*reply)["act"] = "index";
    return *reply;
}

}  // namespace norvi

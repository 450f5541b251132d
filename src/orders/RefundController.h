#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orders/RefundScreen.h"

namespace norvi {

class RefundCoupon;

// The refund request for one goods line of an order ("退款申请"). A line delivered as group-buy coupons
// (goodsType not 0) lists its coupons; those that may be refunded carry a radio, and the ticked ones are sent
// in the order they were ticked. At least one must be ticked.
class RefundController : public RefundScreen {
public:
    RefundController();
    ~RefundController() override;
    std::string className() const override { return "RefundController"; }

    // 1 when the line is delivered as group-buy coupons, else 0.
    std::int32_t goodsType() const { return goodsType_; }
    void setGoodsType(std::int32_t v) { goodsType_ = v; }

    // The line's coupons in reply order, and the ids of the ticked ones in tick order.
    const std::vector<std::shared_ptr<RefundCoupon>>& couponArray() const { return couponArray_; }
    const std::vector<std::string>& couponSelectedArray() const { return couponSelectedArray_; }

    // A tap on the coupon row: a refundable coupon is ticked, or unticked when it was.
    void tickCoupon(int row);

protected:
    ServerCall loadCall() const override;
    ServerCall submitCall() const override;
    void addOwnSections(SectionTable& table) override;
    void readLoadReply(const nlohmann::json& reply) override;
    std::optional<nlohmann::json> submittedItem() override;

private:
    std::int32_t goodsType_ = 0;
    std::vector<std::shared_ptr<RefundCoupon>> couponArray_;
    std::vector<std::string> couponSelectedArray_;
};

}  // namespace norvi

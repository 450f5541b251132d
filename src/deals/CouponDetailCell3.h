#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Coupon;
class Label;

// The voucher detail's third row: the shop's name, telephone (text only) and address; the address takes
// the height its text needs, at most 50 points.
class CouponDetailCell3 : public TableViewCell {
public:
    static constexpr double kHeight = 170;
    static constexpr double kAddressMaxHeight = 50;

    CouponDetailCell3(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CouponDetailCell3"; }

    void setCellContent(const Coupon& coupon);

    const std::shared_ptr<Label>& lbl_sp_name() const { return lbl_sp_name_; }
    const std::shared_ptr<Label>& lbl_sp_tel() const { return lbl_sp_tel_; }
    const std::shared_ptr<Label>& lbl_sp_addr() const { return lbl_sp_addr_; }

private:
    std::shared_ptr<Label> lbl_sp_name_;
    std::shared_ptr<Label> lbl_sp_tel_;
    std::shared_ptr<Label> lbl_sp_addr_;
    double addrWidth_ = 0;
};

}  // namespace norvi

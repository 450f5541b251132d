/*
 * Declares the detail's first row: a fixed height, a constructor that lays out the picture and the
 * two-line title, and setCellContent, which fills them from a coupon.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Coupon;
class ImageView;
class Label;

// The voucher detail's first row: the deal's picture and short name.
class CouponDetailCell1 : public TableViewCell {
public:
    // Used both as the table's row height and as where the constructor draws the bottom line, so
    // changing it moves both together.
    static constexpr double kHeight = 100;

    CouponDetailCell1(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CouponDetailCell1"; }

    void setCellContent(const Coupon& coupon);

    const std::shared_ptr<Label>& lbl_coupon_title() const { return lbl_coupon_title_; }
    const std::shared_ptr<ImageView>& img_image() const { return img_image_; }

private:
    std::shared_ptr<Label> lbl_coupon_title_;
    std::shared_ptr<ImageView> img_image_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Coupon;
class ImageView;
class Label;
struct Rect;

// A row of the member's voucher list: the deal's picture and short name, the end of validity and the
// password, the last two in the accent colour.
class CouponListRow : public TableViewCell {
public:
    CouponListRow(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CouponListRow"; }

    // Fills the row; answers the row's own height.
    double setCellContent(const Coupon& coupon, int row);

    // A caption in front of a value, as the voucher's rows (the list's and the detail's) write them.
    static std::shared_ptr<Label> makeCaption(const Rect& frame, const char* text, double fontSize);

    const std::shared_ptr<Label>& lbl_coupon_title() const { return lbl_coupon_title_; }
    const std::shared_ptr<Label>& lbl_coupon_sn() const { return lbl_coupon_sn_; }
    const std::shared_ptr<Label>& lbl_coupon_msg() const { return lbl_coupon_msg_; }
    const std::shared_ptr<ImageView>& img_image() const { return img_image_; }

private:
    std::shared_ptr<Label> lbl_coupon_title_;
    std::shared_ptr<Label> lbl_coupon_sn_;
    std::shared_ptr<Label> lbl_coupon_msg_;
    std::shared_ptr<ImageView> img_image_;
};

}  // namespace norvi

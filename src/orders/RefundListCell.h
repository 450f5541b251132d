#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class OrderGoods;

// The goods row of the refund and not-received screens: picture, name, unit price, quantity and line total,
// closed by a hairline at its foot. Prices show in the accent colour.
class RefundListCell : public TableViewCell {
public:
    static constexpr double kHeight = 90;

    explicit RefundListCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "RefundListCell"; }

    // Fills the row from the goods line; answers the row's height.
    double setCellContent(const OrderGoods& goods);

    const std::shared_ptr<Label>& lbl_goods_name() const { return lbl_goods_name_; }
    const std::shared_ptr<Label>& lbl_price_format() const { return lbl_price_format_; }
    const std::shared_ptr<Label>& lbl_goods_total_money_format() const { return lbl_goods_total_money_format_; }
    const std::shared_ptr<Label>& lbl_goods_num() const { return lbl_goods_num_; }
    const std::shared_ptr<ImageView>& img_goods_image() const { return img_goods_image_; }

private:
    std::shared_ptr<Label> lbl_goods_name_;
    std::shared_ptr<Label> lbl_price_format_;
    std::shared_ptr<Label> lbl_goods_total_money_format_;
    std::shared_ptr<Label> lbl_goods_num_;
    std::shared_ptr<ImageView> img_goods_image_;
};

}  // namespace norvi

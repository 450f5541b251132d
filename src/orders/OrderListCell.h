#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class LoomImageView;
class OrderGoods;
class OrderListCellDelegate;

// One goods line of an order in the order lists: picture, name, unit price, line total and quantity, then up
// to six buttons stacked in bands of 35 points below the 90-point goods part, chosen from the line's
// delivery, receipt, refund and comment states and from its order's order_status and pay_status.
//
// A fill depends on its arguments alone: it starts again from the goods part's height and from every
// button's default title, state and place, so a reused cell and a fresh one filled alike look alike, and a
// throwaway cell measures the row a shown cell will fill.
class OrderListCell : public TableViewCell {
public:
    static constexpr const char* kReuseId = "OrderListCell";
    static constexpr double kGoodsHeight = 90;
    static constexpr double kBand = 35;

    OrderListCell();
    std::string className() const override { return "OrderListCell"; }

    // Fills the cell for the goods line of an order with the given states, at the given table place, and
    // answers its height.
    double setCellContent(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus,
                          std::size_t section, std::size_t row);

    // The buttons and band lines alone, as a fill places them; answers the height. Measuring a row needs
    // only this (no texts, no picture load).
    double layoutButtons(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus);

    std::shared_ptr<OrderListCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<OrderListCellDelegate> d) { delegate_ = std::move(d); }

    // The buttons' actions: each tells the delegate with the section and row of the last fill.
    void commentAction();
    void refundAction();
    void logisticsAction();
    void takeDeliveryAction();
    void noTakeDeliveryAction();

    // A hairline across the screen at y: 0.5 points high, grey 0.24 at alpha 0.2.
    static std::shared_ptr<View> getLineView(double y);

    const std::shared_ptr<Label>& lbl_goods_name() const { return lbl_goods_name_; }
    const std::shared_ptr<Label>& lbl_price_format() const { return lbl_price_format_; }
    const std::shared_ptr<Label>& lbl_goods_total_money_format() const { return lbl_goods_total_money_format_; }
    const std::shared_ptr<Label>& lbl_goods_num() const { return lbl_goods_num_; }
    const std::shared_ptr<LoomImageView>& img_goods_image() const { return img_goods_image_; }
    const std::shared_ptr<Button>& commentBtn() const { return commentBtn_; }
    const std::shared_ptr<Button>& refundBtn() const { return refundBtn_; }
    const std::shared_ptr<Button>& deliverGoodsStatusBtn() const { return deliverGoodsStatusBtn_; }
    const std::shared_ptr<Button>& logisticsBtn() const { return logisticsBtn_; }
    const std::shared_ptr<Button>& takeDeliveryBtn() const { return takeDeliveryBtn_; }
    const std::shared_ptr<Button>& noTakeDeliveryBtn() const { return noTakeDeliveryBtn_; }
    // The band lines of the last fill, top to bottom.
    const std::vector<std::shared_ptr<View>>& bandLines() const { return bandLines_; }
    const std::string& sectionStr() const { return sectionStr_; }
    const std::string& rowStr() const { return rowStr_; }

private:
    std::shared_ptr<Button> makeButton(const std::string& title, bool accent);
    void resetButtons();
    // Shows the button at y with a title and state (nullptr title: its default).
    void showAt(Button& button, double y, const char* title = nullptr, bool enabled = true);
    double placeRefund(const OrderGoods& goods, std::int32_t orderStatus, std::int32_t payStatus, double y);
    double placeDelivery(const OrderGoods& goods, std::int32_t orderStatus, double y);
    void addBandLines(double height);

    std::shared_ptr<Label> lbl_goods_name_;
    std::shared_ptr<Label> lbl_price_format_;
    std::shared_ptr<Label> lbl_goods_total_money_format_;
    std::shared_ptr<Label> lbl_goods_num_;
    std::shared_ptr<LoomImageView> img_goods_image_;
    std::shared_ptr<Button> commentBtn_;
    std::shared_ptr<Button> refundBtn_;
    std::shared_ptr<Button> deliverGoodsStatusBtn_;
    std::shared_ptr<Button> logisticsBtn_;
    std::shared_ptr<Button> takeDeliveryBtn_;
    std::shared_ptr<Button> noTakeDeliveryBtn_;
    std::vector<std::shared_ptr<View>> bandLines_;

    double currHeight_ = kGoodsHeight;
    std::string sectionStr_;
    std::string rowStr_;
    std::weak_ptr<OrderListCellDelegate> delegate_;
};

}  // namespace norvi

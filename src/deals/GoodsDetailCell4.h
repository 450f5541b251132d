#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Control;
class Goods;
class GoodsDetailCell4Delegate;
class ImageView;
class Label;
class View;
class WebView;

// One store of the goods detail: the store's name, its address wrapped to any number of lines, how far it is
// from the user, and at the right a phone button behind a thin vertical line. The left part of the row opens
// the store; the phone button dials it through a web view that is never shown.
class GoodsDetailCell4 : public TableViewCell {
public:
    explicit GoodsDetailCell4(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "GoodsDetailCell4"; }

    // Shows store `row` of the goods' stores and answers the row's height. With no stores (merchant_count
    // below 1), or a row that names no store of the list, the row hides itself and answers 0.
    double setCellContent(const Goods& goods, int row, int merchant_count);
    // The height setCellContent answers for the same arguments, worked out from the store's address alone.
    static double rowHeight(const Goods& goods, int row, int merchant_count);
    // Dials telNumStr; a number without a digit gets the alert "暂无电话号码哦~" and no call.
    void ringUpAction();

    // The distance text for metres: "%.0fm" below 1000, "%.2fkm" below 10000, "%.1fkm" beyond; "" for a
    // distance that cannot be measured (negative or not finite).
    static std::string distanceText(double metres);

    std::shared_ptr<GoodsDetailCell4Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailCell4Delegate> d) { delegate_ = std::move(d); }

    const std::string& merchantId() const { return merchantId_; }
    const std::string& telNumStr() const { return telNumStr_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<ImageView>& locationImg() const { return locationImg_; }
    const std::shared_ptr<Label>& distanceLabel() const { return distanceLabel_; }
    const std::shared_ptr<Button>& merchantBtn() const { return merchantBtn_; }
    const std::shared_ptr<View>& sepLine() const { return sepLine_; }
    const std::shared_ptr<Button>& phoneBtn() const { return phoneBtn_; }
    const std::shared_ptr<View>& bottomLine() const { return bottomLine_; }
    // The web view that dials; nothing until the first call.
    const std::shared_ptr<WebView>& callWebView() const { return callWebView_; }

private:
    void goMerDetailsAction();
    // Hides the row for a fill that has no store to show.
    double showNoStore();

    std::string merchantId_;
    std::string telNumStr_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> addressLabel_;
    std::shared_ptr<ImageView> locationImg_;
    std::shared_ptr<Label> distanceLabel_;
    std::shared_ptr<Button> merchantBtn_;
    std::shared_ptr<View> sepLine_;
    std::shared_ptr<Button> phoneBtn_;
    std::shared_ptr<View> bottomLine_;
    std::shared_ptr<WebView> callWebView_;
    std::weak_ptr<GoodsDetailCell4Delegate> delegate_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class OtherMerchat;
class OtherMerchantCellDelete;
class View;

// The row of one outlet of a merchant: its name, its address wrapped to any number of lines, and a phone
// button right of a vertical line. The row is as high as the address makes it; setCellContent answers that
// height, so a host measures a row by filling a cell that is never shown. A tap left of the line tells the
// delegate the outlet's store id; the phone button calls the outlet.
class OtherMerchantCell : public TableViewCell {
public:
    explicit OtherMerchantCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "OtherMerchantCell"; }

    // Fills and lays out the row and answers its height: the address's measured height plus 56.
    double setCellContent(const OtherMerchat& outlet);

    // The tap area's action: the delegate, when one is set, hears gotoDetailMerchant with the outlet's id.
    void goDetail();
    // The phone button's action (on touch-down): an alert when the outlet has no number, else the call.
    void ClickPhone();

    std::shared_ptr<OtherMerchantCellDelete> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<OtherMerchantCellDelete> d) { delegate_ = std::move(d); }

    const std::shared_ptr<Label>& merchantName() const { return merchantName_; }
    const std::shared_ptr<Label>& merchantLocation() const { return merchantLocation_; }
    const std::shared_ptr<View>& sepLine() const { return sepLine_; }
    const std::shared_ptr<Button>& telImage() const { return telImage_; }
    const std::shared_ptr<View>& bottomLine() const { return bottomLine_; }
    const std::shared_ptr<Button>& ClickButton() const { return clickButton_; }
    const std::string& phoneNum() const { return phoneNum_; }
    // The outlet's store id as "%d" text.
    const std::string& merchantId() const { return merchantId_; }
    double cellHeight() const { return cellHeight_; }

private:
    std::shared_ptr<Label> merchantName_;
    std::shared_ptr<Label> merchantLocation_;
    std::shared_ptr<View> sepLine_;
    std::shared_ptr<Button> telImage_;
    std::shared_ptr<View> bottomLine_;
    std::shared_ptr<Button> clickButton_;
    std::string phoneNum_;
    std::string merchantId_;
    std::int32_t merchantIdValue_ = 0;
    double cellHeight_ = 0;
    std::weak_ptr<OtherMerchantCellDelete> delegate_;
};

}  // namespace norvi

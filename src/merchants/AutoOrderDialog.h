#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Rect.h"

namespace norvi {

class AutoOrderDialogDelegate;
class Button;
class Label;
class TableView;
class TextField;
class View;

// The self-service order dialog: over a dimmed host, a white panel with the store's name and description and
// an amount block (the field, "确定" and "取消"). Each host that takes such orders (the store detail, the
// self-service store list) builds one when it sets itself up and reuses it for every opening; it sends the
// order itself when the dialog hands it a confirmed amount.
//
// The description is measured and shows at most 130 points of it; the amount block follows it and the panel
// ends 5 points below the block. Laying out moves neither the panel's top nor its width. Closing keeps the
// typed amount for the next opening.
class AutoOrderDialog : public std::enable_shared_from_this<AutoOrderDialog> {
public:
    static constexpr double kPanelWidth = 260;
    static constexpr double kPanelFirstHeight = 300;
    static constexpr double kDescribeTop = 36;
    static constexpr double kDescribeWidth = 254;
    static constexpr double kDescribeMaxHeight = 130;
    static constexpr double kBlockHeight = 120;
    // The amount field's corners: the store detail's and the self-service list's.
    static constexpr double kStoreFieldCornerRadius = 5;
    static constexpr double kListFieldCornerRadius = 4;
    // The toast for a missing or unusable amount, and the label beside the field.
    static constexpr const char* kAmountPrompt = "请输入下单金额";

    // A closed dialog for the host: the dim overlay takes the host view's height as it is now; the table is
    // the one the dialog scrolls to the top and holds still while open.
    static std::shared_ptr<AutoOrderDialog> make(const std::shared_ptr<View>& hostView, std::weak_ptr<TableView> table,
                                                 double fieldCornerRadius = kStoreFieldCornerRadius);
    // Takes the overlay off the host when the host lets the dialog go first.
    ~AutoOrderDialog();

    // An amount the dialog hands on: a positive decimal number of ASCII digits with at most two decimals
    // ("12", "0.5", "9.99"); no sign, blank, exponent or lone point.
    static bool isOrderAmount(const std::string& text);

    // The panel's texts; lay the panel out after setting them.
    void setTitle(const std::string& title);
    void setDescribe(const std::string& describe);
    // Fits the panel to the current description (setAutoOrderFrame).
    void setAutoOrderFrame();

    // Opens: the table goes to its first row and stops scrolling, the overlay goes over the host view.
    void open();
    // Closes ("取消", or a tap on the dim area): the overlay goes, the table scrolls again, the delegate hears
    // autoOrderClosed. The amount stays in the field.
    void removeAutoOrderBottomView();
    // "确定": a usable amount goes to the delegate as typed; anything else gets the toast "请输入下单金额" on
    // the host view and goes nowhere.
    void placeOrderAction();
    bool isOpen() const;

    std::shared_ptr<AutoOrderDialogDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AutoOrderDialogDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<View>& autoOrderBottomView() const { return autoOrderBottomView_; }
    const std::shared_ptr<Button>& autoOrderBottomBtn() const { return autoOrderBottomBtn_; }
    const std::shared_ptr<View>& autoOrderTopView() const { return autoOrderTopView_; }
    const std::shared_ptr<Label>& autoOrderTitleLabel() const { return autoOrderTitleLabel_; }
    const std::shared_ptr<Label>& autoOrderDescribeLabel() const { return autoOrderDescribeLabel_; }
    const std::shared_ptr<View>& autoOrderView() const { return autoOrderView_; }
    const std::shared_ptr<TextField>& autoOrderMoney() const { return autoOrderMoney_; }
    const std::shared_ptr<Button>& autoOrderConfirm() const { return autoOrderConfirm_; }
    const std::shared_ptr<Button>& autoOrderCancel() const { return autoOrderCancel_; }

private:
    AutoOrderDialog(const std::shared_ptr<View>& hostView, std::weak_ptr<TableView> table);
    void build(double hostHeight, double fieldCornerRadius);
    void buildAmountBlock(double fieldCornerRadius);

    std::weak_ptr<View> hostView_;
    std::weak_ptr<TableView> table_;
    std::weak_ptr<AutoOrderDialogDelegate> delegate_;

    std::shared_ptr<View> autoOrderBottomView_;
    std::shared_ptr<Button> autoOrderBottomBtn_;
    std::shared_ptr<View> autoOrderTopView_;
    std::shared_ptr<Label> autoOrderTitleLabel_;
    std::shared_ptr<Label> autoOrderDescribeLabel_;
    std::shared_ptr<View> autoOrderView_;
    std::shared_ptr<TextField> autoOrderMoney_;
    std::shared_ptr<Button> autoOrderConfirm_;
    std::shared_ptr<Button> autoOrderCancel_;
};

}  // namespace norvi

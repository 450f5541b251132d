#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orders/ConfirmOrderScreen.h"
#include "platform/ui/AlertView.h"

namespace norvi {

class ShopCart;

// Completes and pays an order that exists on the server but is not paid ("提交订单"). Openers set the order's
// id before showing it: the unpaid-order list, and the self-service order with the order the server has just
// made. It is checkout for that order ({cart, order}, {cart, count_order_total}, {cart, order_done}) with these
// differences: the order's lines stand in one section without supplier heads, a voucher is typed in (serial
// and password) rather than chosen, the totals follow a load half a second later, the load shows no overlay,
// and no tab bar is touched.
class OrderDetailController : public ConfirmOrderScreen, public AlertViewDelegate {
public:
    OrderDetailController();
    ~OrderDetailController() override;
    std::string className() const override { return "OrderDetailController"; }

    // The order's id as the server's text.
    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }

    // The voucher row: the alert that takes a serial and a password.
    void voucherTapped() override;
    using ConfirmOrderScreen::clickedButtonAtIndex;
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    bool voucherRowShown() const override { return hasEcv() != 0; }
    bool messageRowShown() const override { return true; }
    std::string voucherTitle() const override { return "代 金 券："; }
    std::string payLogoPlaceholder() const override { return ""; }

    const std::vector<std::shared_ptr<ShopCart>>& shopCartArray() const { return lines_; }
    const std::shared_ptr<AlertView>& voucherAlert() const { return voucherAlert_; }

protected:
    nlohmann::json loadArgs() const override;
    nlohmann::json totalsLead() const override;
    nlohmann::json doneLead() const override;
    void clearLines() override { lines_.clear(); }
    bool readLines(const nlohmann::json& reply) override;
    void addGoodsSections(SectionTable& table) override;

private:
    std::string orderId_;
    std::vector<std::shared_ptr<ShopCart>> lines_;
    std::shared_ptr<AlertView> voucherAlert_;
};

}  // namespace norvi

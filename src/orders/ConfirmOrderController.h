#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orders/ConfirmOrderScreen.h"

namespace norvi {

class ConfirmOrderGoods;
class ConfirmOrderVoucher;

// Checkout ("确认订单"): turns the settled server cart into an order. Openers set nothing; it loads the cart
// itself ({cart, check}). The goods stand in one section per supplier, under a head with the supplier's name
// and, once the totals are known, that supplier's delivery fee. Vouchers are chosen from a sheet rebuilt at
// every tap. Submitting ({cart, done}) opens the payment page of the new order.
class ConfirmOrderController : public ConfirmOrderScreen {
public:
    ConfirmOrderController();
    ~ConfirmOrderController() override;
    std::string className() const override { return "ConfirmOrderController"; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void voucherTapped() override;
    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    bool voucherRowShown() const override;
    bool messageRowShown() const override { return !groups_.empty(); }
    std::string voucherTitle() const override { return "红   包："; }

    const std::vector<std::shared_ptr<ConfirmOrderGoods>>& shopCartArray() const { return groups_; }
    int goodsSectionNum() const { return static_cast<int>(groups_.size()); }
    const std::vector<std::shared_ptr<ConfirmOrderVoucher>>& voucherArray() const { return vouchers_; }
    // The last totals reply's fee per supplier id (an empty object before any).
    const nlohmann::json& supplierFeeDic() const { return *supplierFeeDic_; }
    const std::optional<std::string>& deliveryInfo() const { return deliveryInfo_; }
    const std::shared_ptr<ActionSheet>& voucherSheet() const { return voucherSheet_; }
    // The head of a supplier's section, made as the table asks for it.
    std::shared_ptr<View> supplierHeader(const ConfirmOrderGoods& group) const;
    // The delivery fee text of a supplier's head; empty when no fee shows.
    std::string supplierFeeText(const ConfirmOrderGoods& group) const;

protected:
    nlohmann::json loadArgs() const override;
    nlohmann::json totalsLead() const override;
    nlohmann::json doneLead() const override;
    void clearLines() override;
    bool readLines(const nlohmann::json& reply) override;
    void readLoadExtras(const nlohmann::json& reply) override;
    void readTotalsExtras(const nlohmann::json& reply) override;
    void addGoodsSections(SectionTable& table) override;

private:
    std::vector<std::shared_ptr<ConfirmOrderGoods>> groups_;
    std::vector<std::shared_ptr<ConfirmOrderVoucher>> vouchers_;
    std::unique_ptr<nlohmann::json> supplierFeeDic_;
    std::optional<std::string> deliveryInfo_;
    std::shared_ptr<ActionSheet> voucherSheet_;
    // The vouchers the shown sheet was built from, so a button maps to the voucher it names.
    std::vector<std::shared_ptr<ConfirmOrderVoucher>> sheetVouchers_;
};

}  // namespace norvi

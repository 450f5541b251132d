#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class ConfirmOrderDeliveryWay;
class ConfirmOrderFeeinfo;
class ConfirmOrderPayWay;
class DeliveryAddr;
class Label;
class ProgressHUD;
class SectionTable;
class ShopCart;
class TableView;
class TextField;

// A choice row's view: a grey text beside the row's title and a hairline under it. The address row's grows
// to two rows' height when an address is known.
struct ConfirmOrderChoiceView {
    std::shared_ptr<View> view;
    std::shared_ptr<Label> label;
    std::shared_ptr<View> line;
};

// What checkout screens share: the server prices every choice (address, delivery way, voucher, payment way,
// the account balance) and the screen shows its goods, the choices, the fee lines and the submit row, then
// hands the order the server creates to the payment page. The screen loads on every appearance; each load
// reply replaces the ways and flags, and a moment later the totals are asked with the current choices. Any
// reply empties the fee lines until the next totals reply. A load reply refused by the server empties the
// lists and opens the sign-in screen a moment later; one without goods closes the screen.
//
// A screen built on it says only how it differs: its three server calls and the keys that lead their
// arguments, how it reads its goods and shows them (sections before the twelve shared ones), its voucher row
// and what the totals reply tells it besides the shared keys. Submitting is an action: it never comes from the
// reply cache, travels on its own request object and is never cancelled by a reload.
class ConfirmOrderScreen : public ViewController, public HttpDelegate, public ActionSheetDelegate {
public:
    // The sections after the goods, counted from the first of them.
    enum Fixed {
        kTopSpacer = 0,
        kAddress,
        kDeliveryWay,
        kVoucher,
        kMessage,
        kPaySpacer,
        kPayWays,
        kBalanceSpacer,
        kBalance,
        kFeeSpacer,
        kFees,
        kSubmit,
        kFixedCount,
    };

    ~ConfirmOrderScreen() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadNetData();
    // Asks the server for the totals of the current choices (with the overlay).
    void countBuyTotal();
    // Submits after the local checks; a refused check shows its toast and sends nothing.
    void doneAction();
    // The sign-in screen after a refused load: re-validation for a signed-in user, else pushed with a back
    // button. The screen loads again when it comes back into view.
    void loginAction();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    // Row taps.
    void goodsTapped(const ShopCart& line);
    void addressTapped();
    void deliveryWayTapped();
    virtual void voucherTapped() = 0;
    void payWayTapped(int row);
    void balanceTapped();

    // Shows the address (none: the prompt) in the address row, two rows high when there is text.
    void setAddrFrameSize(const DeliveryAddr* addr);

    // The screen's state, as the rows read it.
    const std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>>& deliveryWayArray() const { return deliveryWays_; }
    const std::vector<std::shared_ptr<ConfirmOrderPayWay>>& payWayArray() const { return payWays_; }
    const std::vector<std::shared_ptr<ConfirmOrderFeeinfo>>& feeinfoArray() const { return fees_; }
    const DeliveryAddr& deliveryAddr() const { return *deliveryAddr_; }
    std::int32_t deliveryAddressId() const { return deliveryAddressId_; }
    std::int32_t isScore() const { return isScore_; }
    std::int32_t isDelivery() const { return isDelivery_; }
    std::int32_t hasAccount() const { return hasAccount_; }
    std::int32_t hasEcv() const { return hasEcv_; }
    float accountMoney() const { return accountMoney_; }
    // The balance as the server wrote it (the money reader's text), for showing it without a float's error.
    const std::string& accountMoneyText() const { return accountMoneyText_; }
    std::int32_t deliveryWayId() const { return deliveryWayId_; }
    const std::optional<std::string>& ecvsn() const { return ecvsn_; }
    const std::optional<std::string>& ecvpassword() const { return ecvpassword_; }
    std::int32_t payWayId() const { return payWayId_; }
    int paymentTag() const { return paymentTag_; }
    bool isBalancePayment() const { return isBalancePayment_; }
    std::int32_t userBalance() const { return userBalance_; }
    float needPayPrice() const { return needPayPrice_; }
    bool isLoadFinish() const { return isLoadFinish_; }
    // A delayed totals request or sign-in is waiting.
    bool isTotalsPending() const { return totalsLater_.isPending(); }
    bool isLoginPending() const { return loginLater_.isPending(); }

    // The views the rows carry.
    const ConfirmOrderChoiceView& deliveryAddrView() const { return addrView_; }
    const ConfirmOrderChoiceView& deliveryWayView() const { return wayView_; }
    const ConfirmOrderChoiceView& couponView() const { return couponView_; }
    const std::shared_ptr<View>& messageView() const { return messageView_; }
    const std::shared_ptr<TextField>& messageField() const { return messageField_; }
    const std::shared_ptr<View>& headPayView() const { return headPayView_; }
    const std::shared_ptr<View>& headBalancePayView() const { return headBalancePayView_; }
    const std::shared_ptr<View>& submitView() const { return submitView_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<ActionSheet>& deliveryWaySheet() const { return deliveryWaySheet_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<SectionTable>& sections() const { return table_; }
    const std::shared_ptr<ProgressHUD>& HUD() const { return HUD_; }

    // Shape answers the rows ask.
    virtual bool voucherRowShown() const = 0;
    virtual bool messageRowShown() const = 0;
    // The voucher row's own title.
    virtual std::string voucherTitle() const = 0;
    // The picture a payment way's logo shows until it has loaded (empty: none).
    virtual std::string payLogoPlaceholder() const { return "nopic.png"; }

protected:
    // The screen's three calls: its load (a read), its totals (a read) and its submit (an action).
    struct Calls {
        ServerCall load;
        ServerCall totals;
        ServerCall done;
    };
    struct Setup {
        const char* title;
        const char* couponPrompt;  // the voucher row's text before a voucher is chosen
        double delay;              // between a load reply and the totals request or the sign-in screen
        bool overlayOnLoad;        // whether the load shows the overlay
        Calls calls;
    };
    explicit ConfirmOrderScreen(const Setup& setup);

    // The load's arguments, and the keys that lead the totals and the submit.
    virtual nlohmann::json loadArgs() const = 0;
    virtual nlohmann::json totalsLead() const = 0;
    virtual nlohmann::json doneLead() const = 0;
    // Forgets the goods, and the vouchers where the screen lists them.
    virtual void clearLines() = 0;
    // Reads the goods of a load reply; false when it holds none.
    virtual bool readLines(const nlohmann::json& reply) = 0;
    // What else a load reply tells (after the shared flags).
    virtual void readLoadExtras(const nlohmann::json&) {}
    // What else a totals reply tells.
    virtual void readTotalsExtras(const nlohmann::json&) {}
    // The goods sections, added first to a new table.
    virtual void addGoodsSections(SectionTable& table) = 0;

    void setEcvsn(std::optional<std::string> v) { ecvsn_ = std::move(v); }
    void setEcvpassword(std::optional<std::string> v) { ecvpassword_ = std::move(v); }
    // The sheet of a tap shown in the key window.
    void showSheet(const std::shared_ptr<ActionSheet>& sheet) const;
    // Rebuilds the sections for the current goods and reloads the table.
    void rebuildTable();
    void reloadTable();

private:
    void initMyView();
    ConfirmOrderChoiceView makeChoiceView(const std::string& prompt) const;
    std::shared_ptr<View> makeHead(const std::string& title) const;
    void showOverlay();
    void hideOverlay();
    void send(const ServerCall& call, const nlohmann::json& args);
    nlohmann::json choiceArgs() const;

    void applyLoad(const nlohmann::json& reply);
    void applyTotals(const nlohmann::json& reply);
    void applyDone(const nlohmann::json& reply);

    Setup setup_;
    ReplyRoutes<ConfirmOrderScreen> routes_;
    ScreenRequests requests_;

    std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>> deliveryWays_;
    std::vector<std::shared_ptr<ConfirmOrderPayWay>> payWays_;
    std::vector<std::shared_ptr<ConfirmOrderFeeinfo>> fees_;
    std::unique_ptr<DeliveryAddr> deliveryAddr_;
    std::int32_t deliveryAddressId_ = 0;
    std::int32_t isScore_ = 0;
    std::int32_t isDelivery_ = 0;
    std::int32_t hasAccount_ = 0;
    std::int32_t hasEcv_ = 0;
    float accountMoney_ = 0;
    std::string accountMoneyText_;
    std::int32_t deliveryWayId_ = 0;
    std::optional<std::string> ecvsn_;
    std::optional<std::string> ecvpassword_;
    std::int32_t payWayId_ = 0;
    int paymentTag_ = -1;
    bool isBalancePayment_ = false;
    std::int32_t userBalance_ = 0;
    float needPayPrice_ = 0;
    bool isLoadFinish_ = false;

    ConfirmOrderChoiceView addrView_;
    ConfirmOrderChoiceView wayView_;
    ConfirmOrderChoiceView couponView_;
    std::shared_ptr<View> messageView_;
    std::shared_ptr<TextField> messageField_;
    std::shared_ptr<View> headPayView_;
    std::shared_ptr<View> headBalancePayView_;
    std::shared_ptr<View> submitView_;
    std::shared_ptr<Button> submitBtn_;
    // Built at the first tap; built again only when the ways have changed since, so a button always maps to
    // the way it names.
    std::shared_ptr<ActionSheet> deliveryWaySheet_;
    std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>> sheetWays_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<ProgressHUD> HUD_;

    DelayedCall totalsLater_;
    DelayedCall loginLater_;

protected:
    // For the screens' own rows.
    std::shared_ptr<Label> couponLabel() const { return couponView_.label; }
    const char* couponPrompt() const { return setup_.couponPrompt; }
};

}  // namespace norvi

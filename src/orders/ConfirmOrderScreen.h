#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "orders/ConfirmOrderHost.h"
#include "orders/ConfirmOrderState.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class AlertView;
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

// What checkout screens share: the server prices every choice (address, delivery way, voucher, payment way,
// the account balance) and the screen shows its goods, the choices, the fee lines and the submit row, then
// hands the order the server creates to the payment page. The screen loads on every appearance; each load
// reply replaces the ways and flags, and a moment later the totals are asked with the current choices. Any
// reply empties the fee lines until the next totals reply. A load reply refused by the server empties the
// lists and opens the sign-in screen a moment later; one without goods closes the screen. Submitting waits
// for the totals of the cart and choices as they stand: until their reply is accepted (no reply, or a price
// that is no amount, is none), "结算" says so and offers to ask again.
//
// A screen built on it says only how it differs: its three server calls and the keys that lead their
// arguments, how it reads its goods and shows them (sections before the twelve shared ones), its voucher row
// and what the totals reply tells it besides the shared keys. Submitting is an action: it never comes from the
// reply cache, travels on its own request object and is never cancelled by a reload.
class ConfirmOrderScreen : public ViewController,
                           public HttpDelegate,
                           public ActionSheetDelegate,
                           public ConfirmOrderHost {
public:
    ~ConfirmOrderScreen() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadNetData();
    // Asks the server for the totals of the current choices (with the overlay).
    void countBuyTotal();
    // Submits after the local checks; a refused check shows its toast and sends nothing. Until a totals reply
    // for the cart and choices as they stand is accepted, it sends nothing and offers to ask for them again.
    void doneAction();
    // The sign-in screen after a refused load: re-validation for a signed-in user, else pushed with a back
    // button. The screen loads again when it comes back into view.
    void loginAction();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    // ConfirmOrderHost: row taps (a screen says what its voucher row does).
    void goodsTapped(const ShopCart& line) override;
    void addressTapped() override;
    void deliveryWayTapped() override;
    void payWayTapped(int row) override;
    void balanceTapped() override;

    // Shows the address (none: the prompt) in the address row, two rows high when there is text.
    void setAddrFrameSize(const DeliveryAddr* addr);

    // The screen's state, as the rows read it.
    const std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>>& deliveryWayArray() const {
        return state_->deliveryWays;
    }
    const std::vector<std::shared_ptr<ConfirmOrderPayWay>>& payWayArray() const { return state_->payWays; }
    const std::vector<std::shared_ptr<ConfirmOrderFeeinfo>>& feeinfoArray() const { return state_->fees; }
    const DeliveryAddr& deliveryAddr() const { return *state_->deliveryAddr; }
    const ConfirmOrderState& state() const { return *state_; }
    std::int32_t deliveryAddressId() const { return state_->deliveryAddressId; }
    std::int32_t isScore() const { return state_->isScore; }
    std::int32_t isDelivery() const { return state_->isDelivery; }
    std::int32_t hasAccount() const { return state_->hasAccount; }
    std::int32_t hasEcv() const { return state_->hasEcv; }
    float accountMoney() const { return state_->accountMoney; }
    // The balance as the server wrote it (the money reader's text), for showing it without a float's error.
    const std::string& accountMoneyText() const { return state_->accountMoneyText; }
    std::int32_t deliveryWayId() const { return state_->deliveryWayId; }
    const std::optional<std::string>& ecvsn() const { return state_->ecvsn; }
    const std::optional<std::string>& ecvpassword() const { return state_->ecvpassword; }
    std::int32_t payWayId() const { return state_->payWayId; }
    int paymentTag() const { return state_->paymentTag; }
    bool isBalancePayment() const { return state_->isBalancePayment; }
    std::int32_t userBalance() const { return state_->userBalance; }
    float needPayPrice() const { return state_->needPayPrice; }
    bool isLoadFinish() const { return state_->isLoadFinish; }
    // A delayed totals request or sign-in is waiting.
    bool isTotalsPending() const { return totalsLater_.isPending(); }
    bool isLoginPending() const { return loginLater_.isPending(); }

    // The views the rows carry.
    const ConfirmOrderChoiceView& deliveryAddrView() const { return views_.address; }
    const ConfirmOrderChoiceView& deliveryWayView() const { return views_.deliveryWay; }
    const ConfirmOrderChoiceView& couponView() const { return views_.coupon; }
    const std::shared_ptr<View>& messageView() const { return views_.message; }
    const std::shared_ptr<TextField>& messageField() const { return messageField_; }
    const std::shared_ptr<View>& headPayView() const { return views_.headPay; }
    const std::shared_ptr<View>& headBalancePayView() const { return views_.headBalancePay; }
    const std::shared_ptr<View>& submitView() const { return views_.submit; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<ActionSheet>& deliveryWaySheet() const { return deliveryWaySheet_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<SectionTable>& sections() const { return table_; }
    const std::shared_ptr<ProgressHUD>& HUD() const { return overlay_.hud(); }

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

    void setEcvsn(std::optional<std::string> v) { state_->ecvsn = std::move(v); }
    void setEcvpassword(std::optional<std::string> v) { state_->ecvpassword = std::move(v); }
    // Shared with the sections, which read it.
    const std::shared_ptr<ConfirmOrderState>& sharedState() const { return state_; }
    // The sheet of a tap shown in the key window.
    void showSheet(const std::shared_ptr<ActionSheet>& sheet) const;
    // Rebuilds the sections for the current goods and reloads the table.
    void rebuildTable();
    void reloadTable();

private:
    void initMyView();
    ConfirmOrderChoiceView makeChoiceView(const std::string& prompt) const;
    std::shared_ptr<View> makeHead(const std::string& title) const;
    // The alert that says the totals are missing, with a button that asks for them again.
    void offerTotalsAgain();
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

    std::shared_ptr<ConfirmOrderState> state_;

    ConfirmOrderRowViews views_;
    std::shared_ptr<TextField> messageField_;
    std::shared_ptr<Button> submitBtn_;
    // Built at the first tap; built again only when the ways have changed since, so a button always maps to
    // the way it names.
    std::shared_ptr<ActionSheet> deliveryWaySheet_;
    std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>> sheetWays_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<SectionTable> table_;
    ActionOverlay overlay_;

    std::shared_ptr<AlertView> totalsAlert_;
    DelayedCall totalsLater_;
    DelayedCall loginLater_;

protected:
    // For the screens' own rows.
    std::shared_ptr<Label> couponLabel() const { return views_.coupon.label; }
    const char* couponPrompt() const { return setup_.couponPrompt; }
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class SectionTable;
class TableView;
class TextField;

// The affiliate centre's withdrawal tab, "提现": the current earnings, and a form that pays an amount of them
// out to the account balance or to a bank card once an SMS code to the bound mobile confirms it. The bar's
// right button opens the withdrawal log. The form's controls live as long as the screen, so what was typed
// survives a change of target and a visit to another tab.
class DistributionWithdrawalsController : public ViewController, public HttpDelegate, public ActionSheetDelegate {
public:
    enum Target : std::int32_t { Balance = 0, BankCard = 1 };

    DistributionWithdrawalsController();
    std::string className() const override { return "DistributionWithdrawalsController"; }

    void loadView() override;
    void viewDidLoad() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    void back();
    void nextAction();
    void selectedType();
    void loadNetDataCode();
    void doneAction();

    std::int32_t selectType() const { return selectType_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Label>& profitLabel() const { return profitLabel_; }
    const std::shared_ptr<TextField>& withdrawalTF() const { return withdrawalTF_; }
    const std::shared_ptr<Button>& choiceBtn() const { return choiceBtn_; }
    const std::shared_ptr<TextField>& accountNameTF() const { return accountNameTF_; }
    const std::shared_ptr<TextField>& accountNumberTF() const { return accountNumberTF_; }
    const std::shared_ptr<TextField>& userNameTF() const { return userNameTF_; }
    const std::shared_ptr<TextField>& verTF() const { return verTF_; }
    const std::shared_ptr<Button>& sendVerBtn() const { return sendVerBtn_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<ActionSheet>& typeSheet() const { return typeSheet_; }
    const CodeSender& codeSender() const { return codeSender_; }

private:
    void buildControls();
    void buildTable();
    void applyCode(const nlohmann::json& reply);
    void applyEarnings(const nlohmann::json& reply);
    void applySave(const nlohmann::json& reply);
    void ignore(const nlohmann::json& reply);

    ScreenRequests requests_;
    CodeSender codeSender_;
    // The withdrawal's own overlay; the code sender shows the code request's.
    ActionOverlay overlay_;
    std::int32_t selectType_ = Balance;

    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<Label> profitLabel_;
    std::shared_ptr<TextField> withdrawalTF_;
    std::shared_ptr<Button> choiceBtn_;
    std::shared_ptr<TextField> accountNameTF_;
    std::shared_ptr<TextField> accountNumberTF_;
    std::shared_ptr<TextField> userNameTF_;
    std::shared_ptr<TextField> verTF_;
    std::shared_ptr<Button> sendVerBtn_;
    std::shared_ptr<Button> submitBtn_;
    std::shared_ptr<ActionSheet> typeSheet_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "account/FormOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class SectionTable;
class TableView;
class TextField;

// Binding a mobile number to the signed-in account, or replacing the bound one ("绑定手机号码"): the number
// with its code button, the SMS code and "提 交". The server answers with the user record, which is stored,
// and the screen pops. Opened by the password change screen (isFromEditAccount), its only way back is an
// icon that returns to the root of the stack.
class ChangeUserPhoneController : public ViewController, public HttpDelegate {
public:
    ChangeUserPhoneController();
    ~ChangeUserPhoneController() override;
    std::string className() const override { return "ChangeUserPhoneController"; }

    bool isFromEditAccount() const { return isFromEditAccount_; }
    void setIsFromEditAccount(bool v) { isFromEditAccount_ = v; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<Button>& verBtn() const { return verBtn_; }
    const std::shared_ptr<TextField>& verField() const { return verField_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const CodeSender& codeSender() const { return codeSender_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The code button: the number checks, then the code request.
    void loadNetDataCode();
    // "提 交": the length check, then the binding.
    void clickDone();
    // The back icon (opened from the password change): to the root of the stack.
    void back();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // A binding reply on a binding form: a success stores the returned user and pops the form; the server's
    // info is told either way.
    static void applyBindingReply(ViewController& screen, const nlohmann::json& reply);

private:
    void buildTable();
    void applyCode(const nlohmann::json& reply);
    void applyBinding(const nlohmann::json& reply);

    bool isFromEditAccount_ = false;
    ScreenRequests requests_;
    CodeSender codeSender_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TextField> phoneField_;
    std::shared_ptr<Button> verBtn_;
    std::shared_ptr<TextField> verField_;
    std::shared_ptr<Button> submitBtn_;
    FormOverlay overlay_;
};

}  // namespace norvi

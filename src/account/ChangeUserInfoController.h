#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "account/AccountCenterCellDelegate.h"
#include "account/FormOverlay.h"
#include "core/HttpDelegate.h"
#include "core/LoginOutDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class SectionTable;
class TableView;
class TextField;

// Account settings ("我的账户"): a temporary account completes itself (name, e-mail, password: "保存"), a
// normal one sees its name and e-mail and the password change; every account gets the mobile row (bind or
// change), the delivery addresses, binding of the external accounts the server offers and the sign-out.
// Which rows show is decided on every redraw from the stored user and the server's switches.
class ChangeUserInfoController : public ViewController, public HttpDelegate, public AccountCenterCellDelegate {
public:
    ChangeUserInfoController();
    ~ChangeUserInfoController() override;
    std::string className() const override { return "ChangeUserInfoController"; }

    // Told after the sign-out.
    std::shared_ptr<LoginOutDelegate2> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoginOutDelegate2> d) { delegate_ = std::move(d); }

    // The e-mail rule of the temporary-account form: a whole text of the form name@domain.tld, the name of
    // letters, digits and "._%+-", the domain of letters, digits, "." and "-", the last part 2 to 4 letters.
    static bool validateEmail(std::string_view text);
    // The stored mobile as the mobile row shows it: its 4th to 7th characters, those that exist, as "*".
    static std::string maskedMobile(std::string_view mobile);

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<TextField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<TextField>& emailField() const { return emailField_; }
    const std::shared_ptr<TextField>& pwdField() const { return pwdField_; }
    const std::shared_ptr<TextField>& pwdAgainField() const { return pwdAgainField_; }
    const std::shared_ptr<Button>& saveBtn() const { return saveBtn_; }
    const std::shared_ptr<Button>& editBtn() const { return editBtn_; }
    const std::shared_ptr<Label>& mobileLabel() const { return mobileLabel_; }
    const std::shared_ptr<Label>& changeLabel() const { return changeLabel_; }
    bool isFirst() const { return isFirst_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // "保存": the form's checks, then {uc_account, save}.
    void changeUserInfo();
    // A row's tap, by its row text (the section number).
    void goItemDetail(const std::string& rowStr) override;
    // Binds a "qq" or "sina" account: the external sign-in, then {syncbind}.
    void doBind(const std::string& platform);
    // "退出当前账号": signs out at once.
    void editAccount();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

private:
    void initMyView();
    void buildTable();
    void addAccountRows();
    void addServiceRows();
    void addBindingRows();
    void bindEnded(const std::string& platform, int responseCode);
    void applySave(const nlohmann::json& reply);
    void applySyncBind(const nlohmann::json& reply);

    std::weak_ptr<LoginOutDelegate2> delegate_;
    bool isFirst_ = true;
    ScreenRequests requests_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TextField> userNameField_;
    std::shared_ptr<TextField> emailField_;
    std::shared_ptr<TextField> pwdField_;
    std::shared_ptr<TextField> pwdAgainField_;
    std::shared_ptr<Button> saveBtn_;
    std::shared_ptr<Button> editBtn_;
    std::shared_ptr<Label> mobileLabel_;
    std::shared_ptr<Label> changeLabel_;
    FormOverlay overlay_;
};

}  // namespace norvi

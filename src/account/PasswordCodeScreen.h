#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "account/FormOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class View;

// The form shared by the password recovery and password change screens: one bordered box holding the
// mobile number with its code button, the SMS code, the new password and its confirmation, and a "确认"
// button in the navigation bar. The confirm button checks the number, then either binds the number (when
// the screen says so at that tap) or checks the two passwords and asks for the change. The twins say only
// their title, their code sender, their separator width and how they take the replies.
class PasswordCodeScreen : public ViewController, public HttpDelegate, public TextFieldDelegate {
public:
    ~PasswordCodeScreen() override;

    // Presented as the root of its own stack: a "取消" item dismisses it.
    bool isFromPresentView() const { return isFromPresentView_; }
    void setIsFromPresentView(bool v) { isFromPresentView_ = v; }

    const std::shared_ptr<View>& bView() const { return bView_; }
    const std::shared_ptr<TextField>& phoneNumText() const { return phoneNumText_; }
    const std::shared_ptr<TextField>& verCodeText() const { return verCodeText_; }
    const std::shared_ptr<TextField>& updPasswordText() const { return updPasswordText_; }
    const std::shared_ptr<TextField>& confirmText() const { return confirmText_; }
    const std::shared_ptr<Button>& getVerificationCodeBtn() const { return getVerificationCodeBtn_; }
    const std::shared_ptr<Button>& nextButton() const { return nextButton_; }
    const CodeSender& codeSender() const { return codeSender_; }

    // The form box and its inputs (what the interface file holds).
    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // All four inputs give up the keyboard (any field's return key).
    void editDone();
    bool textFieldShouldReturn(TextField&) override;
    // The code button: the number checks, then the code request.
    void verCodeAction();
    // The confirm button.
    void clickDone();
    // "取消": the presented stack goes.
    void back();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

protected:
    using Routes = ReplyRoutes<PasswordCodeScreen>;

    explicit PasswordCodeScreen(CodeSenderSetup setup);

    virtual std::string screenTitle() const = 0;
    // The width of the box's separator lines.
    virtual double separatorWidth() const = 0;
    // The screen's replies besides none (the code reply goes to applyCode).
    virtual const Routes& routes() const = 0;
    // Asked at each tap of the confirm button: bind the typed number instead of changing the password.
    virtual bool bindsInstead() const { return false; }
    // After the form is built.
    virtual void formLoaded() {}

    void applyCode(const nlohmann::json& reply);
    // Stores the user of a reply whose status is 1; answers whether it was one.
    bool storeOnSuccess(const nlohmann::json& reply);

    static constexpr ServerCall kChangePassword = ServerCall::action("user", "phmodifypassword");
    static constexpr ServerCall kBindMobile = ServerCall::action("user", "dophbind");

private:
    void send(const ServerCall& call, const nlohmann::json& args);

    bool isFromPresentView_ = false;
    ScreenRequests requests_;
    CodeSender codeSender_;
    std::shared_ptr<View> bView_;
    std::shared_ptr<TextField> phoneNumText_;
    std::shared_ptr<TextField> verCodeText_;
    std::shared_ptr<TextField> updPasswordText_;
    std::shared_ptr<TextField> confirmText_;
    std::shared_ptr<Button> getVerificationCodeBtn_;
    std::shared_ptr<Button> nextButton_;
    FormOverlay overlay_;
};

}  // namespace norvi

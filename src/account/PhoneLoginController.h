#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class ProgressHUD;

// Sign-in by mobile number and SMS code alone, through the act-only actions "register_verify_phone" (the
// code) and "register_verify_code" (the sign-in), whose replies carry "return". A success stores the user and
// sends the whole client back to the account tab. It is meant to be presented as the root of its own stack:
// its back item dismisses it.
class PhoneLoginController : public ViewController, public HttpDelegate, public TextFieldDelegate {
public:
    PhoneLoginController();
    ~PhoneLoginController() override;
    std::string className() const override { return "PhoneLoginController"; }

    const std::shared_ptr<TextField>& phoneTextfiled() const { return phoneTextfiled_; }
    const std::shared_ptr<TextField>& codeTextFiled() const { return codeTextFiled_; }
    const std::shared_ptr<Button>& getCodeBtn() const { return getCodeBtn_; }
    const std::shared_ptr<Button>& loginBtn() const { return loginBtn_; }
    // The countdown's seconds (60 at rest).
    std::int32_t timeSum() const { return codeSender_.timeSum(); }
    const CodeSender& codeSender() const { return codeSender_; }

    // The interface file: the number and code fields, the code button and the sign-in button.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // The code button: the number check, then the code request.
    void getCodeAction();
    // The sign-in button: the number check, then the sign-in request (the code is not checked).
    void loginAction();
    // A tap beside the fields.
    void endingEditAction();
    // The back item.
    void back();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    bool textFieldShouldReturn(TextField&) override;

private:
    void loadNetData2();
    void applyCode(const nlohmann::json& reply);
    void applySignIn(const nlohmann::json& reply);

    ScreenRequests requests_;
    CodeSender codeSender_;
    std::shared_ptr<TextField> phoneTextfiled_;
    std::shared_ptr<TextField> codeTextFiled_;
    std::shared_ptr<Button> getCodeBtn_;
    std::shared_ptr<Button> loginBtn_;
    // The overlay over the view while the sign-in is out.
    ActionOverlay overlay_;
};

}  // namespace norvi

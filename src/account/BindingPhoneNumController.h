#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "account/FormOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class ScrollView;
class TextField;

// A second form for binding the account's mobile ("绑定手机号码"), on a scroll view that the keyboard
// shortens, with an optional warning that the old number stops being a sign-in credential (isBinding).
// The server answers with the user record, which is stored, and the screen pops.
class BindingPhoneNumController : public ViewController, public HttpDelegate, public ScrollViewDelegate {
public:
    static constexpr const char* kPhonePlaceholder = "请输入要绑定的手机号码";
    static constexpr const char* kCodePlaceholder = "请输入验证码";

    BindingPhoneNumController();
    ~BindingPhoneNumController() override;
    std::string className() const override { return "BindingPhoneNumController"; }

    bool isBinding() const { return isBinding_; }
    void setIsBinding(bool v) { isBinding_ = v; }

    const std::shared_ptr<ScrollView>& myScrollView() const { return myScrollView_; }
    const std::shared_ptr<Label>& headTipLabel() const { return headTipLabel_; }
    const std::shared_ptr<TextField>& nowPhoneNumField() const { return nowPhoneNumField_; }
    const std::shared_ptr<TextField>& verificationNumField() const { return verificationNumField_; }
    const std::shared_ptr<Button>& verificationBtn() const { return verificationBtn_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const CodeSender& codeSender() const { return codeSender_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // The code button: the number check, then the code request.
    void loadNetData();
    // "确认提交": the number and code checks, then the binding.
    void loadNetData2();

    // The keyboard's end frame as the notifications carry it.
    void keyboardWillShow(const std::string& endFrame);
    void keyboardWillHide();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

private:
    void buildForm();
    void stopObservingKeyboard();
    void setScrollHeight(double height);
    void applyCode(const nlohmann::json& reply);
    void applyBinding(const nlohmann::json& reply);

    bool isBinding_ = false;
    bool observesKeyboard_ = false;
    ScreenRequests requests_;
    CodeSender codeSender_;
    std::shared_ptr<ScrollView> myScrollView_;
    std::shared_ptr<Label> headTipLabel_;
    std::shared_ptr<TextField> nowPhoneNumField_;
    std::shared_ptr<TextField> verificationNumField_;
    std::shared_ptr<Button> verificationBtn_;
    std::shared_ptr<Button> submitBtn_;
    FormOverlay overlay_;
};

}  // namespace norvi

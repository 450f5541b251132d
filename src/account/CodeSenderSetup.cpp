/*
 * Builds each screen's CodeSenderSetup from the struct's defaults, or from retrievePwd() for
 * editAccount and changeUserPhone, changing only the fields where that screen differs.
 */
#include "account/CodeSenderSetup.h"

namespace norvi {

namespace {

// The common number test: present, and 7 to 11 units long.
std::vector<FormCheck> codeNumberChecks(std::string emptyMessage, std::optional<std::string> placeholderWording) {
    // The empty check goes first because checks are told in order: an empty number gets its own
    // message, not the length one.
    std::vector<FormCheck> checks;
    checks.push_back(FormCheck::empty(std::move(emptyMessage), std::move(placeholderWording)));
    checks.push_back(FormCheck::lengthOutside(7, 11, "请输入正确的手机号码"));
    return checks;
}

}  // namespace

CodeSenderSetup CodeSenderSetup::shopCart() {
    CodeSenderSetup setup;
    // replyAct stays empty here, so any reply echoing the sms ctl is taken as the code reply.
    setup.call = kSmsCode;
    setup.replyCtl = kSmsCode.ctl;
    setup.checks = codeNumberChecks("请输入手机号码", "请输入手机号码");
    setup.info = Info::ToastAlways;
    return setup;
}

CodeSenderSetup CodeSenderSetup::login() {
    CodeSenderSetup setup;
    setup.call = kSmsCode;
    setup.replyCtl = kSmsCode.ctl;
    setup.replyAct = kSmsCode.act;
    setup.checks = codeNumberChecks("输入手机号码", "输入手机号码");
    return setup;
}

CodeSenderSetup CodeSenderSetup::phoneLogin() {
    CodeSenderSetup setup;
    // The call has an empty ctl, so the reply is matched by its act alone.
    setup.call = ServerCall::action("", "register_verify_phone");
    setup.replyAct = setup.call.act;
    setup.fixedArgs = {{"is_login", "1"}};
    setup.checks.push_back(FormCheck::empty("请输入您的电话号码"));
    setup.checks.push_back(FormCheck::notMobile("您输入的电话号码格式不正确"));
    setup.checksTell = FormChecks::Tell::Alert;
    setup.unique = Unique::None;
    setup.success = Success::ReturnAndStatus;
    setup.info = Info::AlertOnFailure;
    setup.countFrom = CountFrom::HeldCount;
    // With HeldCount the first countdown starts from this count instead of from a lesstime in the
    // reply.
    setup.initialCount = 60;
    return setup;
}

CodeSenderSetup CodeSenderSetup::retrievePwd() {
    CodeSenderSetup setup;
    setup.call = kSmsCode;
    setup.replyCtl = kSmsCode.ctl;
    setup.checks = codeNumberChecks("请输入手机号码", std::nullopt);
    return setup;
}

CodeSenderSetup CodeSenderSetup::editAccount() {
    // This copies every field of retrievePwd, checks included, before the changes below.
    CodeSenderSetup setup = retrievePwd();
    setup.replyAct = kSmsCode.act;
    setup.unique = Unique::YesWithoutStoredMobile;
    return setup;
}

CodeSenderSetup CodeSenderSetup::changeUserPhone() {
    CodeSenderSetup setup = retrievePwd();
    setup.replyAct = kSmsCode.act;
    setup.unique = Unique::Yes;
    setup.info = Info::ToastAlways;
    setup.tick = Tick::ResendKeepingColour;
    setup.resetsOnDisappear = false;
    return setup;
}

CodeSenderSetup CodeSenderSetup::bindingPhoneNum() {
    CodeSenderSetup setup;
    // An action like every code request: never answered from a stored reply.
    setup.call = kSmsCode;
    setup.replyCtl = kSmsCode.ctl;
    // Only presence is checked here; no length check applies to the number.
    setup.checks.push_back(FormCheck::empty("请输入新号码", "请输入要绑定的手机号码"));
    setup.unique = Unique::Yes;
    setup.info = Info::ToastAlways;
    setup.tick = Tick::Resent;
    setup.resetsOnDisappear = false;
    return setup;
}

CodeSenderSetup CodeSenderSetup::withdrawal() {
    CodeSenderSetup setup;
    setup.call = kSmsCode;
    setup.replyCtl = kSmsCode.ctl;
    setup.replyAct = kSmsCode.act;
    // The server's own scope for withdrawal codes.
    setup.unique = Unique::None;
    // send() writes the fixed arguments before `unique`, so this "3" reaches the server only
    // because unique is None.
    setup.fixedArgs = {{"unique", "3"}};
    setup.info = Info::ToastAlways;
    setup.tick = Tick::ResendKeepingColour;
    // A countdown runs on while the member looks at the log or another tab.
    setup.resetsOnDisappear = false;
    return setup;
}

}  // namespace norvi

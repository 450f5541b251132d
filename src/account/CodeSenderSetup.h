#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/FormCheck.h"
#include "account/FormChecks.h"
#include "core/ServerCall.h"

namespace norvi {

// How one screen's verification-code sender behaves. Every screen that asks for an SMS code sends the same
// kind of request and counts down on its code button the same way; these are the ways the screens differ.
// Each screen takes its own setup below.
struct CodeSenderSetup {
    // The `unique` sent with the code request: binding a number to the signed-in account asks the server
    // for a number no other account holds.
    enum class Unique {
        None,                    // not sent
        No,                      // "0"
        Yes,                     // "1"
        YesWithoutStoredMobile,  // "1" while the account has no mobile stored, else "0"
    };
    enum class Success { Status, ReturnAndStatus };
    // How the reply's "info" is shown.
    enum class Info { ToastAlways, AlertAlways, AlertOnFailure };
    // Where a countdown starts: the reply's "lesstime", or the count the sender holds (60 at rest).
    enum class CountFrom { Lesstime, HeldCount };
    enum class Tick {
        Resend,               // "重新获取(%ds)" on the disabled button, titled in black
        ResendKeepingColour,  // the same, the disabled title keeping its colour
        Resent,               // "(%d)重发验证码" on a button that stops taking touches, down to below 0
    };

    ServerCall call;
    // The replies taken as the code reply: the echoed ctl and act (empty: any), for the screen's reply routes.
    std::string_view replyCtl;
    std::string_view replyAct;
    // Fixed arguments of the request besides `mobile` and `unique`.
    std::vector<std::pair<std::string, std::string>> fixedArgs;
    std::vector<FormCheck> checks;
    FormChecks::Tell checksTell = FormChecks::Tell::Toast;
    Unique unique = Unique::No;
    Success success = Success::Status;
    Info info = Info::AlertAlways;
    CountFrom countFrom = CountFrom::Lesstime;
    Tick tick = Tick::Resend;
    // The count before the first countdown.
    std::int32_t initialCount = 0;
    // Leaving the screen stops a countdown and puts the resting title back.
    bool resetsOnDisappear = true;

    // The ordinary code request.
    static constexpr ServerCall kSmsCode = ServerCall::action("sms", "send_sms_code");

    // The cart's guest checkout and binding before checkout.
    static CodeSenderSetup shopCart();
    // The sign-in screen's code form.
    static CodeSenderSetup login();
    // The phone sign-in screen (the act-only request family).
    static CodeSenderSetup phoneLogin();
    // Password recovery.
    static CodeSenderSetup retrievePwd();
    // Password change by code (or a first binding when no mobile is stored).
    static CodeSenderSetup editAccount();
    // Binding or replacing the account's number.
    static CodeSenderSetup changeUserPhone();
    // The binding screen's second form.
    static CodeSenderSetup bindingPhoneNum();
    // The affiliate withdrawal: the code goes to the number already bound, so nothing is checked here.
    static CodeSenderSetup withdrawal();
};

}  // namespace norvi

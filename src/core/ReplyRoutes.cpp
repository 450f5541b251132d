/*
 * Does the checks that ReplyRoutes::dispatch makes before a handler runs: it matches the reply's
 * echoed ctl and act to a route, reads user_login_status under the route's SignIn rule, and shows
 * the no-reply message. The screen pointer may be null; sign-in handling still runs without it,
 * but a note is then not shown.
 */
#include "core/ReplyRoutes.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "platform/ui/ViewController.h"

namespace norvi::routes_detail {

bool matches(const nlohmann::json& reply, std::string_view ctl, std::string_view act) {
    // Read as the screens read every other field, so an echo written as a number still names its route.
    return (ctl.empty() || toString(reply, "ctl") == ctl) && (act.empty() || toString(reply, "act") == act);
}

bool signedIn(const nlohmann::json& reply, ViewController* screen, SignIn rule) {
    // AlertOnly alerts for status 0 or 2 but stops only on 2, so status 0 alerts and still returns
    // true.
    if (rule == SignIn::AlertOnly) {
        const std::int32_t status = toInt(reply, "user_login_status");
        if (status == 0 || status == 2) NorviMessage::alert("请先登陆后，再操作.");
        return status != 2;
    }
    if (rule == SignIn::TellingLoginInfo || rule == SignIn::PushingSignIn) {
        if (toInt(reply, "user_login_status") == 1) return true;
        // Both rules stop on any status but 1; they differ only in what the user sees.
        if (rule == SignIn::TellingLoginInfo)
            NorviMessage::alert(toString(reply, "login_info"));
        else
            NorviLoginState::pushSignIn(screen ? screen->shared_from_this() : nullptr);
        return false;
    }
    // A null screen gives a null owner, and NorviLoginState::apply still runs with it.
    const auto owner = screen ? screen->shared_from_this() : nullptr;
    using Way = NorviLoginState::SignedOutWay;
    // Required and any other rule that reaches this line map to Way::Present.
    const Way way = rule == SignIn::RequiredTellingInfo     ? Way::PresentWithInfo
                    : rule == SignIn::RequiredPushingSignIn ? Way::PushAskingFirst
                                                            : Way::Present;
    return NorviLoginState::apply(reply, owner, way) == NorviLoginState::Outcome::SignedIn;
}

void tellNoReply(const NoReply& noReply, ViewController* screen) {
    const std::string message(noReply.message);
    switch (noReply.style) {
        case NoReply::Style::Alert:
            NorviMessage::alert(message);
            break;
        case NoReply::Style::Note:
            // A note is drawn over the screen's view, so without a screen nothing is shown.
            if (screen) NorviMessage::alertMesssageNoBtn(message, screen->view());
            break;
        case NoReply::Style::Silent:
            break;
    }
}

}  // namespace norvi::routes_detail

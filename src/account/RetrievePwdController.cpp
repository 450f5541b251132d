/*
 * Sets up the shared password form for recovery: the recovery code setup, separators fitted to the
 * box, and routes that send the code reply to applyCode and every other reply to applyRecovery.
 */
#include "account/RetrievePwdController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/NorviMessage.h"
#include "platform/ui/View.h"

namespace norvi {

RetrievePwdController::RetrievePwdController() : PasswordCodeScreen(CodeSenderSetup::retrievePwd()) {}

// Needs bView to be built. A box 355 wide gives separators 343 wide.
double RetrievePwdController::separatorWidth() const { return bView()->frame().width() - 12; }

const PasswordCodeScreen::Routes& RetrievePwdController::routes() const {
    // Every reply that is not the code reply is the recovery's.
    static const Routes routes{{{CodeSenderSetup::kSmsCode.ctl, {}, &RetrievePwdController::applyCode},
                                {{}, {}, static_cast<Routes::Handler>(&RetrievePwdController::applyRecovery)}},
                               NoReply::alert()};
    return routes;
}

void RetrievePwdController::applyRecovery(const nlohmann::json& reply) {
    // The user is stored first and the server's info is always shown. The screen closes only when
    // the status was 1.
    const bool recovered = storeOnSuccess(reply);
    NorviMessage::alert(toString(reply, "info"));
    if (recovered) dismissViewController(true);
}

}  // namespace norvi

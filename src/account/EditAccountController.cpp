/*
 * Drives the password-change form on top of PasswordCodeScreen, which sends the SMS code and the
 * confirm request and hands each reply to the method the routes table names. Whether a confirm tap
 * binds a mobile or changes the password depends on bindsInstead, read from the stored mobile. A
 * successful binding runs setMyFrame again, and with a mobile now stored it leaves the form open
 * for the password.
 */
#include "account/EditAccountController.h"

#include <nlohmann/json.hpp>

#include "account/ChangeUserPhoneController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace norvi {

EditAccountController::EditAccountController() : PasswordCodeScreen(CodeSenderSetup::editAccount()) {}

double EditAccountController::separatorWidth() const { return Screen::main().bounds().width() - 24; }

const PasswordCodeScreen::Routes& EditAccountController::routes() const {
    using Handler = Routes::Handler;
    // Built once and shared by every instance; the change and binding rows give only an action, no
    // controller.
    static const Routes routes{
        {{CodeSenderSetup::kSmsCode.ctl, CodeSenderSetup::kSmsCode.act, &EditAccountController::applyCode},
         {{}, kChangePassword.act, static_cast<Handler>(&EditAccountController::applyChange)},
         {{}, kBindMobile.act, static_cast<Handler>(&EditAccountController::applyBinding)}},
        NoReply::alert()};
    return routes;
}

bool EditAccountController::bindsInstead() const {
    // An absent mobile and an empty one both count as unbound.
    return GlobalVariables::sharedInstance().user_mobile().value_or("").empty();
}

void EditAccountController::setMyFrame() {
    if (!bindsInstead()) return;
    auto nav = navigationController();
    if (!nav) return;
    auto binding = std::make_shared<ChangeUserPhoneController>();
    binding->setIsFromEditAccount(true);
    nav->pushViewController(binding, true);
}

void EditAccountController::applyChange(const nlohmann::json& reply) {
    const bool changed = storeOnSuccess(reply);
    NorviMessage::alert(toString(reply, "info"));
    // The server's info is shown on failure as on success; only a stored change closes the screen.
    if (changed && navigationController()) navigationController()->popViewControllerAnimated(true);
}

void EditAccountController::applyBinding(const nlohmann::json& reply) {
    // A binding made here leaves the form open, now for the password change.
    if (storeOnSuccess(reply))
        setMyFrame();
    else
        NorviMessage::alert(toString(reply, "info"));
}

}  // namespace norvi

#include "core/NorviLoginState.h"

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"

namespace norvi {

void NorviLoginState::temporaryLog(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    auto login = std::make_shared<LoginController>();
    login->setIsRevalidation(true);
    screen->presentViewController(MyNaController::withRoot(login), true);
}

void NorviLoginState::logOut(const std::shared_ptr<ViewController>& screen) {
    auto& app = GlobalVariables::sharedInstance();
    app.setUserInfo("", "", "", "", "", "");
    app.setSessionId("");
    if (!screen) return;
    screen->presentViewController(MyNaController::withRoot(std::make_shared<LoginController>()), true);
}

NorviLoginState::Outcome NorviLoginState::apply(const nlohmann::json& reply,
                                                const std::shared_ptr<ViewController>& screen) {
    switch (toInt(reply, "user_login_status")) {
        case 1:
            return Outcome::SignedIn;
        case 2:
            temporaryLog(screen);
            return Outcome::Revalidate;
        case 0:
            logOut(screen);
            return Outcome::SignedOut;
        default:
            return Outcome::Ignored;
    }
}

}  // namespace norvi

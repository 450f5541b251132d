/*
 * Turns the server's sign-in status into screen changes. apply reads user_login_status and returns
 * an Outcome. For a revalidation it presents the sign-in screen in revalidation mode. For a
 * signed-out status it clears the stored user and session, then presents or pushes the sign-in
 * screen.
 */
#include "core/NorviLoginState.h"

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviMessage.h"
#include "platform/ui/NavigationController.h"

namespace norvi {

void NorviLoginState::temporaryLog(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    auto login = std::make_shared<LoginController>();
    login->setIsRevalidation(true);
    // The sign-in screen is wrapped in its own navigation controller before it is presented.
    screen->presentViewController(MyNaController::withRoot(login), true);
}

void NorviLoginState::logOut(const std::shared_ptr<ViewController>& screen) {
    auto& app = GlobalVariables::sharedInstance();
    // The user is cleared before the null check, so they are signed out even when there is no
    // screen to show sign-in on.
    app.setUserInfo("", "", "", "", "", "");
    app.setSessionId("");
    if (!screen) return;
    screen->presentViewController(MyNaController::withRoot(std::make_shared<LoginController>()), true);
}

void NorviLoginState::logOutAndPush(const std::shared_ptr<ViewController>& screen) {
    auto& app = GlobalVariables::sharedInstance();
    app.setUserInfo("", "", "", "", "", "");
    app.setSessionId("");
    // Without a screen or a navigation controller, the user is still cleared but nothing is shown.
    pushSignIn(screen);
}

void NorviLoginState::pushSignIn(const std::shared_ptr<ViewController>& screen, bool hidesTabBar) {
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    auto login = std::make_shared<LoginController>();
    login->setNibName(std::string("LoginController"));
    login->setIsShowBack(true);
    login->setHidesBottomBarWhenPushed(hidesTabBar);
    nav->pushViewController(login, true);
}

NorviLoginState::Outcome NorviLoginState::apply(const nlohmann::json& reply,
                                                const std::shared_ptr<ViewController>& screen, SignedOutWay way) {
    // Only 1, 2 and 0 act; for example, a status of 3 returns Ignored and changes nothing.
    switch (toInt(reply, "user_login_status")) {
        case 1:
            return Outcome::SignedIn;
        case 2:
            temporaryLog(screen);
            return Outcome::Revalidate;
        case 0:
            switch (way) {
                case SignedOutWay::Present:
                    logOut(screen);
                    break;
                case SignedOutWay::PresentWithInfo:
                    NorviMessage::alert(toString(reply, "info"));
                    logOut(screen);
                    break;
                case SignedOutWay::PushAskingFirst:
                    // The fixed sign-in text, not the reply's info, is shown before the push.
                    NorviMessage::alert(kSignInFirst);
                    logOutAndPush(screen);
                    break;
            }
            return Outcome::SignedOut;
        default:
            return Outcome::Ignored;
    }
}

}  // namespace norvi

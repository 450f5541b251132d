#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ViewController;

// Applies the sign-in status that the server puts into replies (`user_login_status`). Main thread only.
class NorviLoginState {
public:
    // Presents the sign-in screen in re-validation mode over the screen; nothing is cleared.
    static void temporaryLog(const std::shared_ptr<ViewController>& screen);
    // Clears the stored user and session, then presents the ordinary sign-in screen over the screen.
    static void logOut(const std::shared_ptr<ViewController>& screen);

    // Clears the stored user and session, then pushes the sign-in screen (with its back button) onto the
    // screen's navigation stack.
    static void logOutAndPush(const std::shared_ptr<ViewController>& screen);
    // Pushes the sign-in screen with its back button onto the screen's navigation stack (hiding the tab bar
    // while it is shown, when asked).
    static void pushSignIn(const std::shared_ptr<ViewController>& screen, bool hidesTabBar = false);

    // What a screen shows when a reply says the user is signed out; the user and session are cleared in
    // every way.
    enum class SignedOutWay {
        Present,          // the sign-in screen presented over the screen
        PresentWithInfo,  // the reply's "info" in an alert, then the sign-in screen presented
        PushAskingFirst,  // the alert kSignInFirst, then the sign-in screen pushed with its back button
    };
    static constexpr const char* kSignInFirst = "请先登录账号";

    enum class Outcome { SignedIn, Revalidate, SignedOut, Ignored };
    // The status rule for a present reply: 1 signed in (the caller handles the reply), 2 temporaryLog,
    // 0 or missing signs out the given way, anything else nothing.
    static Outcome apply(const nlohmann::json& reply, const std::shared_ptr<ViewController>& screen,
                         SignedOutWay way = SignedOutWay::Present);
    // The form the account and order screens apply where they read the status themselves: 1 signed in,
    // 2 temporaryLog, 0 or missing alerts the reply's "info" first, then signs out and presents the sign-in
    // screen; anything else nothing.
    static Outcome applyTellingInfo(const nlohmann::json& reply, const std::shared_ptr<ViewController>& screen) {
        return apply(reply, screen, SignedOutWay::PresentWithInfo);
    }
};

}  // namespace norvi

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

    enum class Outcome { SignedIn, Revalidate, SignedOut, Ignored };
    // The status rule for a present reply: 1 signed in (the caller handles the reply), 2 temporaryLog,
    // 0 or missing logOut, anything else nothing.
    static Outcome apply(const nlohmann::json& reply, const std::shared_ptr<ViewController>& screen);
};

}  // namespace norvi

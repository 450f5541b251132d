#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ViewController;

// What a screen does when a request brought no reply (the transfer failed and nothing was cached, or the
// reply did not decode).
struct NoReply {
    enum class Style {
        Alert,   // a system alert with the message
        Note,    // a self-hiding note over the screen's view
        Silent,  // nothing: the screen's own code deals with it
    };
    Style style = Style::Alert;
    std::string_view message = "服务器访问失败";

    static constexpr NoReply alert(std::string_view message = "服务器访问失败") { return {Style::Alert, message}; }
    static constexpr NoReply note(std::string_view message = "服务器访问失败") { return {Style::Note, message}; }
    static constexpr NoReply silent() { return {Style::Silent, {}}; }
};

// Whether a route reads the reply's sign-in status before its handler.
enum class SignIn {
    NotRead,   // the reply is handled whatever the status
    Required,  // 1 runs the handler; 2 asks for the password again, 0 or none signs out (NorviLoginState)
    // As Required; signing out first alerts the reply's "info".
    RequiredTellingInfo,
    // As Required; signing out alerts "请先登录账号" and pushes the sign-in screen instead of presenting it.
    RequiredPushingSignIn,
    // The status is only told, in the alert "请先登陆后，再操作.": 2 stops there, 0 or none still runs the
    // handler. No sign-in screen opens and the stored user stays.
    AlertOnly,
    // Only 1 counts as signed in; any other status alerts the reply's "login_info" and goes no further. No
    // sign-in screen opens and the stored user stays.
    TellingLoginInfo,
    // Only 1 counts as signed in; any other status pushes the sign-in screen with its back button over the
    // screen, which keeps its input for when the user comes back. The stored user stays: a pushed sign-in
    // screen stays up over a user the server no longer accepts.
    PushingSignIn,
};

namespace routes_detail {
// The reply's echoed ctl and act equal the route's where the route names them.
bool matches(const nlohmann::json& reply, std::string_view ctl, std::string_view act);
// The sign-in rule applied over the screen (none: the user's state is still cleared when signed out): true
// when the reply is to be handled.
bool signedIn(const nlohmann::json& reply, ViewController* screen, SignIn rule);
// The no-reply rule; a note needs the screen and is left out without one.
void tellNoReply(const NoReply& noReply, ViewController* screen);
}  // namespace routes_detail

// A screen's reply dispatch, written as a table like the one that describes the screen: each route names the
// echoed `ctl` and `act` it takes (empty: any) and the screen's handler; the first matching route wins. The
// no-reply rule and the sign-in rule live here once, so a screen's handlers only ever see a present reply that
// they are meant to handle.
//
//     void CartController::requestDone(const nlohmann::json* reply, const NetworkError*) {
//         static const ReplyRoutes<CartController> routes{
//             {{"cart", "index", &CartController::applyCart, SignIn::Required},
//              {"cart", "del", &CartController::applyDelete, SignIn::Required}},
//             NoReply::alert()};
//         routes.dispatch(*this, reply);
//     }
template <typename Owner>
class ReplyRoutes {
public:
    using Handler = void (Owner::*)(const nlohmann::json& reply);
    struct Route {
        std::string_view ctl;
        std::string_view act;
        Handler handler = nullptr;
        SignIn signIn = SignIn::NotRead;
    };
    enum class Outcome {
        NoReply,    // no reply: the no-reply rule was applied
        Handled,    // a route's handler ran
        SignedOut,  // a sign-in route took it, but the status sent the user to sign in
        Unrouted,   // no route names the reply
    };

    ReplyRoutes(std::initializer_list<Route> routes, NoReply noReply = NoReply::alert())
        : routes_(routes), noReply_(noReply) {}

    // The owner is the screen itself.
    Outcome dispatch(Owner& screen, const nlohmann::json* reply) const {
        return dispatch(screen, static_cast<ViewController*>(&screen), reply);
    }

    // The owner handles replies on behalf of a screen (a screen's request piece): the screen, when there is
    // one, shows the sign-in screen and the no-reply note.
    Outcome dispatch(Owner& owner, ViewController* screen, const nlohmann::json* reply) const {
        if (!reply) {
            routes_detail::tellNoReply(noReply_, screen);
            return Outcome::NoReply;
        }
        for (const Route& route : routes_) {
            if (!routes_detail::matches(*reply, route.ctl, route.act)) continue;
            if (route.signIn != SignIn::NotRead && !routes_detail::signedIn(*reply, screen, route.signIn))
                return Outcome::SignedOut;
            (owner.*route.handler)(*reply);
            return Outcome::Handled;
        }
        return Outcome::Unrouted;
    }

private:
    std::vector<Route> routes_;
    NoReply noReply_;
};

}  // namespace norvi

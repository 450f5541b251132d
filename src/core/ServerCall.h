#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One request a screen sends, declared once beside the screen: its `ctl` and `act` (empty when the request
// carries none) and whether it is a read or an action.
//
// A read may let the reply cache stand in when the transfer fails (`cached`); a payment's state is a fresh
// read, never cached. An action changes something on the server (collect, add to cart, claim, sign up,
// order, pay, cancel, refund, addresses, sign-in, binding, SMS codes, uploads): it is never cached, so an old
// success is never replayed as a new one, and it travels on a request object of its own kind, so neither a
// reload nor another action can cancel it (ScreenRequests).
struct ServerCall {
    enum class Kind { Read, Action };

    std::string_view ctl;
    std::string_view act;
    Kind kind = Kind::Read;
    bool cached = false;
    // Tells apart actions that share ctl and act but do different things, chosen by an argument (the share's
    // follow and like, both {"", "share"}): each variant is a kind of its own. Never sent.
    std::string_view variant;

    // A read whose stored reply stands in when the transfer fails.
    static constexpr ServerCall read(std::string_view ctl, std::string_view act = {}) {
        return {ctl, act, Kind::Read, true, {}};
    }
    // A read that always goes to the server (its reply is neither stored nor replayed).
    static constexpr ServerCall freshRead(std::string_view ctl, std::string_view act = {}) {
        return {ctl, act, Kind::Read, false, {}};
    }
    static constexpr ServerCall action(std::string_view ctl, std::string_view act = {}) {
        return {ctl, act, Kind::Action, false, {}};
    }
    // The same call as a variant of its own.
    constexpr ServerCall as(std::string_view which) const { return {ctl, act, kind, cached, which}; }

    bool isAction() const { return kind == Kind::Action; }
    bool usesCache() const { return kind == Kind::Read && cached; }
    // The same request kind: ctl, act, read or action, and variant.
    bool sameKind(const ServerCall& other) const {
        return kind == other.kind && ctl == other.ctl && act == other.act && variant == other.variant;
    }

    // The request dictionary: the arguments (an object, else ignored) with the declared ctl and act, which
    // an argument of the same name cannot replace.
    nlohmann::json request(const nlohmann::json& args) const;
    nlohmann::json request() const;
};

}  // namespace norvi

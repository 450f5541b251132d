/*
 * Keeps registrations in one vector in the order they were added, each with a token from a counter
 * that starts at 1, so tokens are not reused.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace norvi {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const void* observer, std::string name, Handler handler) {
    Token token = next_++;
    entries_.push_back({token, observer, std::move(name), std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    // An empty name matches every name registered by that observer.
    std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer && (name.empty() || e.name == name); });
}

std::size_t NotificationCenter::observerCount(const void* observer) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name, std::optional<std::string> object) {
    Notification note{name, std::move(object)};
    std::vector<Token> targets;
    // Tokens are gathered first, so an observer that a handler adds during this post is not called
    // by it.
    for (const auto& e : entries_)
        if (e.name == name) targets.push_back(e.token);
    // An observer removed by an earlier handler of the same post is not called.
    for (Token t : targets) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == t; });
        if (it == entries_.end()) continue;
        // The handler is copied before the call, since a handler that removes its own entry would
        // otherwise destroy the function while it runs.
        Handler h = it->handler;
        h(note);
    }
}

}  // namespace norvi

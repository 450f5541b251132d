#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

struct Notification {
    std::string name;
    std::optional<std::string> object;  // the notifications of this client carry a text or nothing
};

// App-wide named notifications, delivered synchronously on the main thread in the order observers were added.
class NotificationCenter {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // observer identifies the owner for removal by observer (may be null when only the token is used).
    Token addObserver(const void* observer, std::string name, Handler handler);
    void removeObserver(Token token);
    // Removes the observer's registrations for name, or all of them when name is empty.
    void removeObserver(const void* observer, const std::string& name = {});

    void postNotification(const std::string& name, std::optional<std::string> object = std::nullopt);

    std::size_t observerCount() const { return entries_.size(); }
    std::size_t observerCount(const void* observer) const;
    void resetForTesting() { entries_.clear(); }

private:
    struct Entry {
        Token token;
        const void* observer;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> entries_;
    Token next_ = 1;
};

}  // namespace norvi

/*
 * Declares the recording statistics object: start, encryption and event calls write into one
 * shared instance, and the getters read it back. resetForTesting restores every field at once.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norvi {

// Usage statistics: what the client started it with and the events it logged, recorded.
class UsageStatistics {
public:
    struct Event {
        std::string eventId;
        std::string label;  // "" when none
    };

    static UsageStatistics& shared();

    void startWithAppkey(const std::string& appKey, int reportPolicy, std::optional<std::string> channelId);
    void setEncryptEnabled(bool enabled) { encryptEnabled_ = enabled; }
    // With no label an event stores '', so it cannot be told apart from one logged with an empty
    // label.
    void event(const std::string& eventId, const std::string& label = "");

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    int reportPolicy() const { return reportPolicy_; }
    const std::optional<std::string>& channelId() const { return channelId_; }
    bool isEncryptEnabled() const { return encryptEnabled_; }
    const std::vector<Event>& events() const { return events_; }

    // Assigning a default-built instance, which the private constructor allows inside the class,
    // clears all six fields together.
    void resetForTesting() { *this = UsageStatistics(); }

private:
    UsageStatistics() = default;
    bool started_ = false;
    std::string appKey_;
    int reportPolicy_ = 0;
    std::optional<std::string> channelId_;
    bool encryptEnabled_ = false;
    std::vector<Event> events_;
};

}  // namespace norvi

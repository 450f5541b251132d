/*
 * Records what the client started usage statistics with, and each logged event, in one
 * process-wide instance; nothing is sent anywhere.
 */
#include "platform/services/UsageStatistics.h"

namespace norvi {

UsageStatistics& UsageStatistics::shared() {
    static UsageStatistics statistics;
    return statistics;
}

void UsageStatistics::startWithAppkey(const std::string& appKey, int reportPolicy,
                                      std::optional<std::string> channelId) {
    // A later call overwrites the key, policy and channel; events already logged stay.
    started_ = true;
    appKey_ = appKey;
    reportPolicy_ = reportPolicy;
    channelId_ = std::move(channelId);
}

void UsageStatistics::event(const std::string& eventId, const std::string& label) {
    events_.push_back(Event{eventId, label});
}

}  // namespace norvi

/*
 * Records what the client hands the push service on one shared instance, keeping JSON dictionaries
 * as text so that tests compare plain strings.
 */
#include "platform/services/PushService.h"

#include <nlohmann/json.hpp>

namespace norvi {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

void PushService::startWithAppkey(const std::string& appKey, const nlohmann::json& launchOptions) {
    started_ = true;
    appKey_ = appKey;
    // Compact one-line JSON with non-ASCII characters left as they are; invalid UTF-8 is replaced
    // with U+FFFD instead of throwing.
    launchOptions_ = launchOptions.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PushService::setLogEnabled(bool enabled) {
    logEnabled_ = enabled;
    // Appended even when the value is unchanged, so two calls with true show as two entries.
    logCalls_.push_back(enabled);
}

void PushService::registerForRemoteNotificationTypes(unsigned types) { remoteTypes_ = types; }

void PushService::registerUserNotificationSettings(unsigned types, std::vector<NotificationCategory> categories) {
    userTypes_ = types;
    categories_ = std::move(categories);
}

void PushService::didReceiveRemoteNotification(const nlohmann::json& userInfo) {
    // Appended in arrival order in the same compact form, so a repeated notification is kept
    // twice.
    received_.push_back(userInfo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace norvi

/*
 * Declares the recording push service and the plain types the client passes when registering: type
 * bits combined by OR and categories holding actions. The calls may come in any order. Each setter
 * overwrites its own field, except log calls and received notifications, which accumulate.
 * resetForTesting returns every field to its default at once.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Notification type bits, as the phone numbers them.
enum NotificationTypeBits : unsigned {
    // Separate bits, so a registration asking for all three passes 1 | 2 | 4 = 7.
    kNotificationTypeBadge = 1,
    kNotificationTypeSound = 2,
    kNotificationTypeAlert = 4,
};

struct NotificationAction {
    enum class ActivationMode { Foreground, Background };
    std::string identifier;
    std::string title;
    ActivationMode activationMode = ActivationMode::Foreground;
    bool authenticationRequired = false;
    bool destructive = false;
};

struct NotificationCategory {
    std::string identifier;
    // The actions for the default context.
    std::vector<NotificationAction> actions;
};

// The push service: everything the client passes is recorded (dictionaries as their JSON text).
class PushService {
public:
    // One function-local static; the private constructor leaves this instance as the only way in.
    static PushService& shared();

    void startWithAppkey(const std::string& appKey, const nlohmann::json& launchOptions);
    void setLogEnabled(bool enabled);
    void registerForRemoteNotificationTypes(unsigned types);
    void registerUserNotificationSettings(unsigned types, std::vector<NotificationCategory> categories);
    // Replaces any earlier token outright; an empty token is stored as it is.
    void registerDeviceToken(std::vector<std::uint8_t> token) { deviceToken_ = std::move(token); }
    // The service presents the message; recorded.
    void didReceiveRemoteNotification(const nlohmann::json& userInfo);

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    // Empty until startWithAppkey, then the options' compact JSON text.
    const std::string& launchOptionsText() const { return launchOptions_; }
    bool isLogEnabled() const { return logEnabled_; }
    // Every setLogEnabled call, in order.
    const std::vector<bool>& logEnabledCalls() const { return logCalls_; }
    // 0 until registerForRemoteNotificationTypes.
    unsigned remoteNotificationTypes() const { return remoteTypes_; }
    // 0 until registerUserNotificationSettings.
    unsigned userNotificationTypes() const { return userTypes_; }
    const std::vector<NotificationCategory>& categories() const { return categories_; }
    const std::vector<std::uint8_t>& deviceToken() const { return deviceToken_; }
    const std::vector<std::string>& receivedNotifications() const { return received_; }

    // Assigns a freshly built service over the shared one, so every recorded field is cleared,
    // including any field added later that has a default initializer.
    void resetForTesting() { *this = PushService(); }

private:
    // Private so that callers can reach only shared(); resetForTesting, as a member, can still
    // build a fresh one.
    PushService() = default;
    bool started_ = false;
    std::string appKey_;
    std::string launchOptions_;
    bool logEnabled_ = false;
    std::vector<bool> logCalls_;
    unsigned remoteTypes_ = 0;
    unsigned userTypes_ = 0;
    std::vector<NotificationCategory> categories_;
    std::vector<std::uint8_t> deviceToken_;
    std::vector<std::string> received_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace norvi {

class Window;

// A local notification the client scheduled (fire date in seconds since 1970).
struct LocalNotification {
    double fireDate = 0;
    std::string alertBody;
    std::string soundName;
    int badgeNumber = 0;
};

// The application object: what the client asks of the phone outside its own screens. Opening addresses
// is recorded; which other apps are installed (their URL schemes) is set by tests and the console.
class Application {
public:
    enum class StatusBarStyle { Default, LightContent };
    enum class State { Active, Inactive, Background };

    static Application& shared();

    // Records the address; answers whether something could open it (canOpenURL).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // Schemes ("http", "weixin", ...) of the installed apps; "http", "https", "tel", "sms" and "mailto" by
    // default.
    void setInstalledSchemes(std::set<std::string> schemes) { installedSchemes_ = std::move(schemes); }
    const std::set<std::string>& installedSchemes() const { return installedSchemes_; }

    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkActivity_ = v; }
    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int n) { badgeNumber_ = n; }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s, bool animated = false) {
        statusBarStyle_ = s;
        (void)animated;
    }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h, bool animated = false) {
        statusBarHidden_ = h;
        (void)animated;
    }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool v) { idleTimerDisabled_ = v; }
    State applicationState() const { return state_; }
    void setApplicationState(State s) { state_ = s; }

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& w) { keyWindow_ = w; }

    void scheduleLocalNotification(const LocalNotification& n) { localNotifications_.push_back(n); }
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return localNotifications_; }
    void cancelAllLocalNotifications();
    int cancelAllLocalNotificationsCount() const { return cancelAllCount_; }
    void registerForRemoteNotifications() { registeredForRemote_ = true; }
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }

    // The phone running low on memory: every screen of the key window (its root, their children and
    // what they present) hears didReceiveMemoryWarning, then "UIApplicationDidReceiveMemoryWarningNotification"
    // is posted.
    void receiveMemoryWarning();

    void resetForTesting();

private:
    Application();
    std::vector<std::string> openedURLs_;
    std::set<std::string> installedSchemes_;
    bool networkActivity_ = false;
    int badgeNumber_ = 0;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    bool idleTimerDisabled_ = false;
    State state_ = State::Active;
    std::weak_ptr<Window> keyWindow_;
    std::vector<LocalNotification> localNotifications_;
    int cancelAllCount_ = 0;
    bool registeredForRemote_ = false;
};

}  // namespace norvi

/*
 * The process-wide application object. URLs are checked against a set of installed schemes, and a
 * memory warning walks the key window's view controller tree before posting a notification.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

std::set<std::string> defaultSchemes() { return {"http", "https", "tel", "sms", "mailto"}; }

// The scheme of an address, lower case; empty when there is none.
std::string schemeOf(const std::string& url) {
    // No colon, or a colon at position 0, means no scheme. For example "tel:123" gives "tel" and
    // ":x" gives "".
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

Application::Application() : installedSchemes_(defaultSchemes()) {}

Application& Application::shared() {
    static Application app;
    return app;
}

bool Application::openURL(const std::string& url) {
    // Every address is recorded, even when nothing can open it.
    openedURLs_.push_back(url);
    return canOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) const {
    auto scheme = schemeOf(url);
    return !scheme.empty() && installedSchemes_.count(scheme) > 0;
}

void Application::cancelAllLocalNotifications() {
    localNotifications_.clear();
    ++cancelAllCount_;
}

namespace {
void warn(const std::shared_ptr<ViewController>& vc) {
    if (!vc) return;
    vc->didReceiveMemoryWarning();
    auto children = vc->childViewControllers();
    // Children are warned after their parent, depth first.
    for (auto& c : children) warn(c);
    // Only a screen with no parent follows its presentation, and only when the presented screen
    // names it as its presenting controller.
    if (vc->parentViewController() == nullptr) {
        // Presentations belong to the topmost screen of a chain.
        auto presented = vc->presentedViewController();
        if (presented && presented->presentingViewController() == vc) warn(presented);
    }
}
}  // namespace

void Application::receiveMemoryWarning() {
    if (auto w = keyWindow()) warn(w->rootViewController());
    NotificationCenter::defaultCenter().postNotification("UIApplicationDidReceiveMemoryWarningNotification");
}

// Replaces every field with a fresh default, which restores the default schemes and drops the key
// window.
void Application::resetForTesting() { *this = Application(); }

}  // namespace norvi

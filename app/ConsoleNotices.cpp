// Notices: what the app shows on top of the screen for a while (toasts, progress overlays), how the console
// prints them and keeps those that came and went between two prints, so `wait-for` and `expect` find them.
#include <algorithm>

#include "Console.h"
#include "ConsoleText.h"
#include "core/AppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

constexpr std::size_t kMostNotices = 64;

// A progress overlay tells something only with a text: a bare spinner has nothing to wait for.
bool tellsSomething(const ProgressHUD& hud) { return !hud.labelText().empty() || !hud.detailsLabelText().empty(); }

// The shown progress overlays in the tree under view (not inside one another).
void collectOverlays(const std::shared_ptr<View>& view, const View& root,
                     std::vector<std::shared_ptr<ProgressHUD>>& out) {
    if (!view || !ConsoleText::isShown(*view, root)) return;
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(view)) {
        out.push_back(hud);
        return;
    }
    for (const auto& s : view->subviews()) collectOverlays(s, root, out);
}

std::string withoutLastBreak(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::vector<std::shared_ptr<View>> Console::overlays() const {
    std::vector<std::shared_ptr<View>> out;
    auto window = app_ ? app_->window() : nullptr;
    auto top = topScreen();
    if (!window || !top || !top->isViewLoaded()) return out;
    const auto& subviews = window->subviews();
    auto at = std::find(subviews.begin(), subviews.end(), top->view());
    // A screen that is not on the window itself has nothing over it that the console can tell apart.
    if (at == subviews.end()) return out;
    for (++at; at != subviews.end(); ++at)
        if (ConsoleText::isShown(**at, *window)) out.push_back(*at);
    return out;
}

std::vector<Console::Notice> Console::shownNotices() const {
    std::vector<Notice> out;
    auto window = app_ ? app_->window() : nullptr;
    if (!window) return out;
    if (auto view = screenView()) {
        std::vector<std::shared_ptr<ProgressHUD>> huds;
        collectOverlays(view, *view, huds);
        for (const auto& hud : huds)
            if (tellsSomething(*hud))
                out.push_back({hud.get(), withoutLastBreak(ConsoleText::describeLine(*hud, 0)), false});
    }
    for (const auto& overlay : overlays()) {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(overlay);
        if (hud && !tellsSomething(*hud)) continue;
        out.push_back({overlay.get(), withoutLastBreak(ConsoleText::describeShown(*overlay, *window, 0)), false});
    }
    return out;
}

void Console::noteNotices() {
    for (auto& shown : shownNotices()) {
        bool known = std::any_of(notices_.begin(), notices_.end(),
                                 [&](const Notice& n) { return n.view == shown.view && n.text == shown.text; });
        if (!known) notices_.push_back(std::move(shown));
    }
    if (notices_.size() > kMostNotices)
        notices_.erase(notices_.begin(), notices_.end() - static_cast<std::ptrdiff_t>(kMostNotices));
}

void Console::turn(double maxWait) {
    RunLoop::main().runOnce(maxWait);
    noteNotices();
}

void Console::drainNoting() {
    auto& loop = RunLoop::main();
    // Batch by batch, as the loop's own turns take them: a notice that one batch shows and the next hides
    // is still seen.
    while (loop.pendingPostedCount() > 0) turn(0);
}

void Console::forgetNotices() {
    notices_ = shownNotices();
    for (auto& notice : notices_) notice.told = notice.before = true;
}

bool Console::noticeSeen(const std::string& text) const {
    return std::any_of(notices_.begin(), notices_.end(),
                       [&](const Notice& n) { return !n.before && n.text.find(text) != std::string::npos; });
}

std::string Console::printScreen() {
    noteNotices();
    const auto shown = shownNotices();
    std::string gone;
    for (auto& notice : notices_) {
        bool stillShown = std::any_of(shown.begin(), shown.end(),
                                      [&](const Notice& n) { return n.view == notice.view && n.text == notice.text; });
        if (!notice.told && !stillShown) {
            const bool oneLine = notice.text.find('\n') == std::string::npos;
            gone += oneLine ? "shown and gone: " + notice.text + "\n" : "shown and gone:\n" + notice.text + "\n";
        }
        notice.told = true;
    }
    return gone + screenText();
}

std::string Console::screenText() const {
    std::string out = "screen:" + ConsoleText::screenChain(topScreen()) + "\n";
    if (auto view = screenView()) {
        // Bar items set after the bar last laid out are placed before the screen is read.
        if (auto bar = ConsoleText::findShown<NavigationBar>(view, *view, [](NavigationBar&) { return true; })) {
            bar->setNeedsLayout();
            bar->layoutIfNeeded();
        }
        out += screenBody(*view);
    }
    // What lies on top is read last, front last, as it covers what was read before.
    auto window = app_ ? app_->window() : nullptr;
    if (auto over = overlays(); window && !over.empty()) {
        out += "over the screen:\n";
        for (const auto& view : over) out += ConsoleText::describeShown(*view, *window, 1);
    }
    for (auto& a : AlertView::visibleAlerts()) out += ConsoleText::describeLine(*a, 0);
    for (auto& s : ActionSheet::visibleSheets()) out += ConsoleText::describeLine(*s, 0);
    if (std::string sheet = openShareSheetText(); !sheet.empty()) out += "share sheet: " + sheet + "\n";
    return out;
}

}  // namespace norvi

// Notices: what the app shows on top of the screen for a while (toasts, progress overlays), how the console
// prints them and keeps those that came and went between two prints (or went with their screen), so
// `wait-for` and `expect` find them.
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

// A progress overlay's notice reads its own line wherever it lies (among the screen's views, over the
// screen, on a view no longer shown), so one showing heard and seen counts once.
std::string overlayNotice(const ProgressHUD& hud) { return withoutLastBreak(ConsoleText::describeLine(hud, 0)); }

}  // namespace

void Console::heard(const ProgressHUD& hud) {
    auto at = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.view == &hud; });
    if (at == heard_.end()) at = heard_.insert(heard_.end(), Heard{&hud, hud.weak_from_this(), ""});
    at->text = overlayNotice(hud);
}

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
            if (hud->tellsSomething()) out.push_back({hud.get(), overlayNotice(*hud), false});
    }
    for (const auto& overlay : overlays()) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(overlay)) {
            if (hud->tellsSomething()) out.push_back({hud.get(), overlayNotice(*hud), false});
            continue;
        }
        out.push_back({overlay.get(), withoutLastBreak(ConsoleText::describeShown(*overlay, *window, 0)), false});
    }
    return out;
}

void Console::noteNotices() {
    // Those heard first: they came before this look. One that still shows reads as it does now (its mode
    // or details may have been set after its label); one gone reads as it was heard.
    std::vector<Notice> seen;
    for (const auto& h : heard_) {
        auto hud = std::dynamic_pointer_cast<const ProgressHUD>(h.live.lock());
        const bool reread = hud && hud->isShowing() && hud->tellsSomething();
        seen.push_back({h.view, reread ? overlayNotice(*hud) : h.text, false});
    }
    heard_.clear();
    for (auto& shown : shownNotices()) seen.push_back(std::move(shown));
    for (auto& shown : seen) {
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
    // What was heard before the command came before it, as what shows now.
    heard_.clear();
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

#include "platform/ui/ProgressHUD.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUDJob.h"

namespace norvi {

namespace {

// The jobs still running. Never destroyed: a job's thread may outlive the process's static objects.
struct HudJobs {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

HudJobs& hudJobs() {
    static auto* jobs = new HudJobs();
    return *jobs;
}

// Runs at exit before the main loop is destroyed: the jobs get a moment to end, so that none hands back to a
// loop that is gone.
void waitForHudJobs() {
    HudJobs& jobs = hudJobs();
    std::unique_lock lock(jobs.mutex);
    jobs.ended.wait_for(lock, std::chrono::seconds(5), [&] { return jobs.running == 0; });
}

// The text observers by token; the main thread's alone, as the overlays are. Never destroyed: an overlay
// may still change while the process's static objects go.
struct TextObservers {
    int lastToken = 0;
    std::map<int, ProgressHUD::TextObserver> byToken;
};

TextObservers& textObservers() {
    static auto* observers = new TextObservers();
    return *observers;
}

}  // namespace

int ProgressHUD::addTextObserver(TextObserver observer) {
    auto& observers = textObservers();
    const int token = ++observers.lastToken;
    observers.byToken.emplace(token, std::move(observer));
    return token;
}

void ProgressHUD::removeTextObserver(int token) { textObservers().byToken.erase(token); }

void ProgressHUD::tellTextObservers() const {
    if (!showing_ || !tellsSomething()) return;
    // A copy: an observer may remove itself (or another) while it is told.
    const auto observers = textObservers().byToken;
    for (const auto& [token, observer] : observers)
        if (textObservers().byToken.count(token)) observer(*this);
}

void ProgressHUD::setLabelText(const std::string& t) {
    if (t == labelText_) return;
    labelText_ = t;
    tellTextObservers();
}

void ProgressHUD::setDetailsLabelText(const std::string& t) {
    if (t == detailsText_) return;
    detailsText_ = t;
    tellTextObservers();
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view->bounds());
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
    return nullptr;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::show(bool animated) {
    pendingHide_.cancel();
    showing_ = true;
    if (animated)
        View::animate(0.3, [this] { setAlpha(1); });
    else
        setAlpha(1);
    tellTextObservers();
}

void ProgressHUD::hide(bool animated) {
    pendingHide_.cancel();
    if (!showing_) return;
    auto keep = weak_from_this().lock();
    showing_ = false;
    if (animated)
        View::animate(0.3, [this] { setAlpha(0); });
    else
        setAlpha(0);
    if (removeOnHide_) removeFromSuperview();
    if (completion_) {
        auto done = std::move(completion_);
        completion_ = nullptr;
        done();
    }
}

void ProgressHUD::hide(bool animated, double delay) {
    if (delay <= 0) {
        hide(animated);
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    pendingHide_.start(delay, [weak, animated] {
        if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->hide(animated);
    });
}

void ProgressHUD::showWhileExecuting(std::function<void(ProgressHUDJob&)> job, std::function<void()> done,
                                     bool animated) {
    auto self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    executing_ = true;
    show(animated);
    auto handle = std::make_shared<ProgressHUDJob>(self);
    // The main loop exists before the exit hook is registered, so the hook runs before the loop goes.
    RunLoop::main();
    static const bool exitHooked = std::atexit(waitForHudJobs) == 0;
    (void)exitHooked;
    {
        std::lock_guard lock(hudJobs().mutex);
        ++hudJobs().running;
    }
    std::thread([self, handle, job = std::move(job), done = std::move(done), animated]() mutable {
        if (job) job(*handle);
        // Posted after every change the job made, so those reach the overlay first.
        RunLoop::main().post([self, done = std::move(done), animated] {
            self->executing_ = false;
            if (done) done();
            self->hide(animated);
        });
        HudJobs& jobs = hudJobs();
        {
            std::lock_guard lock(jobs.mutex);
            --jobs.running;
        }
        jobs.ended.notify_all();
    }).detach();
}

void ProgressHUD::describeState(std::vector<std::string>& parts) const {
    if (mode_ == Mode::Determinate) {
        char progress[32];
        std::snprintf(progress, sizeof progress, "progress=%.2f", progress_);
        parts.push_back("determinate");
        parts.push_back(progress);
    } else {
        parts.push_back(mode_ == Mode::Text ? "text" : mode_ == Mode::Indeterminate ? "spinner" : "custom");
    }
    if (!labelText_.empty()) parts.push_back("label=" + quotedText(labelText_));
    if (!detailsText_.empty()) parts.push_back("details=" + quotedText(detailsText_));
    if (!showing_) parts.push_back("hiding");
    View::describeState(parts);
}

}  // namespace norvi

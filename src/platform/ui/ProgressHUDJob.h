#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ui/ProgressHUD.h"

namespace norvi {

// What a job running beside a progress overlay (ProgressHUD::showWhileExecuting) may change of it, from its
// worker thread. Each change is handed to the main loop; changes made before the loop takes them collapse
// into the latest, so a job may report after every step without flooding the loop.
class ProgressHUDJob : public std::enable_shared_from_this<ProgressHUDJob> {
public:
    explicit ProgressHUDJob(std::shared_ptr<ProgressHUD> hud) : hud_(std::move(hud)) {}

    void setMode(ProgressHUD::Mode mode);
    void setLabelText(std::string text);
    void setProgress(float progress);

private:
    // Queues one hand-over unless one is already waiting; called with mutex_ held.
    void scheduleLocked();
    // Main thread: applies what is waiting.
    void deliver();

    std::shared_ptr<ProgressHUD> hud_;
    std::mutex mutex_;
    bool scheduled_ = false;
    std::optional<ProgressHUD::Mode> mode_;
    std::optional<std::string> label_;
    std::optional<float> progress_;
};

}  // namespace norvi

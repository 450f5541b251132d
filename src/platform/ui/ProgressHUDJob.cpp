/*
 * Worker-thread setters store the latest value under the mutex and post at most one delivery to
 * the main loop. That delivery empties the waiting values and applies each one that was set to the
 * overlay, outside the lock.
 */
#include "platform/ui/ProgressHUDJob.h"

#include "platform/foundation/RunLoop.h"

namespace norvi {

void ProgressHUDJob::setMode(ProgressHUD::Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    scheduleLocked();
}

void ProgressHUDJob::setLabelText(std::string text) {
    std::lock_guard lock(mutex_);
    label_ = std::move(text);
    scheduleLocked();
}

void ProgressHUDJob::setProgress(float progress) {
    std::lock_guard lock(mutex_);
    progress_ = progress;
    scheduleLocked();
}

void ProgressHUDJob::scheduleLocked() {
    if (scheduled_) return;
    scheduled_ = true;
    RunLoop::main().post([self = shared_from_this()] { self->deliver(); });
}

void ProgressHUDJob::deliver() {
    std::optional<ProgressHUD::Mode> mode;
    std::optional<std::string> label;
    std::optional<float> progress;
    {
        std::lock_guard lock(mutex_);
        // Cleared in the same locked step as the swaps, so a setter that runs after this point
        // posts a new delivery instead of being dropped.
        scheduled_ = false;
        mode.swap(mode_);
        label.swap(label_);
        progress.swap(progress_);
    }
    if (mode) hud_->setMode(*mode);
    if (label) hud_->setLabelText(*label);
    if (progress) hud_->setProgress(*progress);
}

}  // namespace norvi

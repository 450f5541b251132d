/*
 * A process-wide queue that shows one alert at a time. add shows an alert at once only when none
 * is current, and dismissing the current alert shows the next one.
 */
#include "platform/ui/AlertQueue.h"

#include "platform/ui/AlertView.h"

namespace norvi {

AlertQueue& AlertQueue::shared() {
    static AlertQueue queue;
    return queue;
}

void AlertQueue::add(const std::shared_ptr<AlertView>& alert) {
    if (!alert) return;
    pending_.push_back(alert);
    if (!current_) showNext();
}

void AlertQueue::showNext() {
    if (pending_.empty()) return;
    current_ = pending_.front();
    pending_.pop_front();
    current_->show();
}

void AlertQueue::alertDidDismiss(const AlertView& alert) {
    // Dismissals of alerts this queue is not currently showing are ignored.
    if (!current_ || current_.get() != &alert) return;
    current_.reset();
    showNext();
}

void AlertQueue::resetForTesting() {
    current_.reset();
    pending_.clear();
}

}  // namespace norvi

#pragma once

#include <deque>
#include <memory>

namespace norvi {

class AlertView;

// Shows queued alerts one at a time: the next one appears when the one shown is dismissed.
class AlertQueue {
public:
    static AlertQueue& shared();

    void add(const std::shared_ptr<AlertView>& alert);
    // The queued alert on screen now, if any.
    std::shared_ptr<AlertView> current() const { return current_; }
    std::size_t pendingCount() const { return pending_.size(); }
    // Called by an alert when it goes.
    void alertDidDismiss(const AlertView& alert);
    void resetForTesting();

private:
    void showNext();
    std::shared_ptr<AlertView> current_;
    std::deque<std::shared_ptr<AlertView>> pending_;
};

}  // namespace norvi

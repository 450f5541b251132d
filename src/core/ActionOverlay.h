#pragma once

#include <memory>

#include "core/NetworkManager.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ProgressHUD.h"

namespace norvi {

class View;

// The progress overlay over a screen while one of its actions is under way: shown when the action is sent,
// hidden when its reply or its failure arrives (not by a read's reply that comes first), and gone with its
// owner, so it is never left up over a screen that has gone. There is one at most: a new action's overlay takes
// the place of one still up.
//
//     overlay_.show(view());                      // then requests_.send(kAction, …)
//     void requestDone(…) { overlay_.replied(requests_); routes.dispatch(…); }
//
// Where another action of the screen shows an overlay of its own (the code sender's beside the withdrawal it
// confirms), the overlay is that of one action and goes with that action's answer alone:
//
//     void requestDone(…) { overlay_.replied(requests_, kSave); … }
class ActionOverlay {
public:
    ActionOverlay() = default;
    ~ActionOverlay() {
        if (hud_) hud_->hide(false);
    }
    ActionOverlay(const ActionOverlay&) = delete;
    ActionOverlay& operator=(const ActionOverlay&) = delete;

    // Shows the overlay over `view` (one still up goes at once). A hidden overlay leaves the view tree, so
    // nothing that looks for an overlay on the view finds one after it.
    ProgressHUD& show(const std::shared_ptr<View>& view) {
        if (hud_) hud_->hide(false);
        hud_ = ProgressHUD::showHUDAddedTo(view, true);
        hud_->setRemoveFromSuperViewOnHide(true);
        return *hud_;
    }
    // A reply or failure came: the overlay goes unless an action of `requests` still waits for its answer.
    void replied(ScreenRequests& requests) {
        if (!requests.isActionInFlight()) hide();
    }
    // A reply or failure came: the overlay goes unless the action `call` still waits for its answer, whatever
    // else of `requests` is out.
    void replied(ScreenRequests& requests, const ServerCall& call) {
        if (!requests.isActionInFlight(call)) hide();
    }
    // The overlay goes now.
    void hide() {
        if (!hud_) return;
        hud_->hide(true);
        hud_.reset();
    }
    bool isShown() const { return hud_ != nullptr; }
    // The overlay while it is up.
    const std::shared_ptr<ProgressHUD>& hud() const { return hud_; }

private:
    std::shared_ptr<ProgressHUD> hud_;
};

}  // namespace norvi

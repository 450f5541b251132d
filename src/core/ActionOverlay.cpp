/*
 * Keeps at most one progress overlay: show replaces any overlay still up, replied hides it once no
 * action request is in flight, and the destructor removes it without animation.
 */
#include "core/ActionOverlay.h"

#include "core/NetworkManager.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ProgressHUD.h"

namespace norvi {

ActionOverlay::ActionOverlay() = default;

ActionOverlay::~ActionOverlay() {
    if (hud_) hud_->hide(false);
}

ProgressHUD& ActionOverlay::show(const std::shared_ptr<View>& view) {
    // An earlier overlay goes at once, without animation, before the new one appears.
    if (hud_) hud_->hide(false);
    hud_ = ProgressHUD::showHUDAddedTo(view, true);
    return *hud_;
}

void ActionOverlay::replied(ScreenRequests& requests) {
    if (!requests.actions().isRequestInFlight()) hide();
}

void ActionOverlay::hide() {
    if (!hud_) return;
    hud_->hide(true);
    // Resetting the pointer makes a second hide do nothing.
    hud_.reset();
}

}  // namespace norvi

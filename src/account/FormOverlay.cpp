/*
 * Holds only a weak handle to the shown overlay, so an overlay that has hidden and left its view
 * is not kept alive here.
 */
#include "account/FormOverlay.h"

#include "platform/ui/ProgressHUD.h"

namespace norvi {

void FormOverlay::show(const std::shared_ptr<View>& view, const std::string& label) {
    // The previous overlay goes without animation.
    if (auto shown = hud_.lock()) shown->hide(false);
    auto hud = ProgressHUD::showHUDAddedTo(view, true);
    hud->setRemoveFromSuperViewOnHide(true);
    if (!label.empty()) hud->setLabelText(label);
    hud_ = hud;
}

void FormOverlay::hide() {
    if (auto hud = hud_.lock()) hud->hide(true);
    hud_.reset();
}

bool FormOverlay::isShown() const {
    auto hud = hud_.lock();
    return hud && hud->isShowing();
}

}  // namespace norvi

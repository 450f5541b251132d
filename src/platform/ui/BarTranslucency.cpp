/*
 * Decides bar translucency and caches the opacity check for the last background image through a
 * weak pointer, so a repeated image is checked only once.
 */
#include "platform/ui/BarTranslucency.h"

#include "platform/graphics/Image.h"

namespace norvi {

bool BarTranslucency::isTranslucent(const std::shared_ptr<Image>& background) const {
    if (set_) return *set_;
    if (!background) return true;
    if (checked_.lock() != background) {
        checked_ = background;
        checkedOpaque_ = background->isOpaque();
    }
    return !checkedOpaque_;
}

}  // namespace norvi

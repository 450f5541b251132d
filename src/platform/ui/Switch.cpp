/*
 * Flips the switch on a person's tap and sends value-changed; a disabled switch ignores the touch.
 */
#include "platform/ui/Switch.h"

namespace norvi {

bool Switch::touchesEnded(Point p) {
    if (!isEnabled()) return true;
    auto keep = weak_from_this().lock();
    on_ = !on_;
    sendActions(ControlEvent::ValueChanged);
    return Control::touchesEnded(p);
}

}  // namespace norvi

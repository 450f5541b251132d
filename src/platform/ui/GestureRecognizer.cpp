/*
 * Runs the recognizer's action with its location set, unless it is disabled.
 */
#include "platform/ui/GestureRecognizer.h"

namespace norvi {

void GestureRecognizer::fire(Point p) {
    if (!enabled_) return;
    location_ = p;
    auto keep = shared_from_this();
    if (action_) action_(*this);
}

}  // namespace norvi

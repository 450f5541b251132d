#pragma once

#include <memory>
#include <optional>

#include "core/Advs.h"
#include "platform/graphics/Rect.h"

namespace norvi {

class View;
class ViewController;

// The start pages' way into the tab shell: the animated view grows to twice its size and fades out over
// 0.6 s, then a new shell is presented over the start screen, carrying the screen that the tapped link
// record routes to. A second hand-over while one is under way (a tap during the automatic one) starts no
// second shell: the shell is presented once, and a tapped record wins over the automatic hand-over.
class StartHandOver {
public:
    static constexpr double kDuration = 0.6;

    // Starts (or joins) the hand-over. record: the tapped link record, if any; delay: seconds before the
    // animation starts.
    void begin(ViewController& from, const std::shared_ptr<View>& animated, const Advs* record, double delay = 0);
    bool isPresented() const { return presented_; }
    bool isUnderWay() const { return started_; }

private:
    void finish(ViewController& from);

    bool started_ = false;
    bool presented_ = false;
    std::optional<Advs> record_;
    std::optional<Rect> originalFrame_;
};

}  // namespace norvi

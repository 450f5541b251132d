#include "core/StartHandOver.h"

#include "core/AdJump.h"
#include "core/MainController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace norvi {

void StartHandOver::begin(ViewController& from, const std::shared_ptr<View>& animated, const Advs* record,
                          double delay) {
    if (presented_) return;
    // A tapped record is kept for the one presentation, whichever animation ends first.
    if (record) record_ = *record;
    started_ = true;
    std::weak_ptr<ViewController> weakFrom = from.weak_from_this();
    auto finishLater = [this, weakFrom](bool) {
        if (auto strong = weakFrom.lock()) finish(*strong);
    };
    if (!animated) {
        View::animate(
            kDuration, delay, [] {}, finishLater);
        return;
    }
    // Every animation grows from the view's first frame, so a second one does not grow it twice.
    if (!originalFrame_) originalFrame_ = animated->frame();
    Rect f = *originalFrame_;
    View::animate(
        kDuration, delay,
        [&] {
            animated->setFrame(Rect(f.x() - f.width() / 2, f.y() - f.height() / 2, f.width() * 2, f.height() * 2));
            animated->setAlpha(0);
        },
        finishLater);
}

void StartHandOver::finish(ViewController& from) {
    if (presented_) return;
    presented_ = true;
    auto shell = std::make_shared<MainController>();
    if (record_) {
        if (auto target = AdJump::didSelect(*record_)) shell->setAdController(target);
    }
    from.presentViewController(shell, false);
}

}  // namespace norvi

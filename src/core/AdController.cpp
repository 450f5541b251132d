/*
 * Shows the start page as one full-screen button carrying the cached start picture, and decides
 * when to hand over through the StartHandOver member. On its first appearance it starts a timed
 * hand-over of kWait seconds. A tap starts one at once, passing the first start-page link record
 * when the configuration has any. The root view owns the button; the controller holds it only
 * weakly.
 */
#include "core/AdController.h"

#include "core/GlobalVariables.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace norvi {

AdController::AdController() { setNibName(std::string("AdController")); }

void AdController::loadView() {
    auto root = std::make_shared<View>(Screen::main().bounds());
    auto button = std::make_shared<Button>(Screen::main().bounds());
    root->addSubview(button);
    imaBtn_ = button;
    setView(root);
}

void AdController::viewDidLoad() {
    view()->setBackgroundColor(Color::clear());
    norviApp_ = &GlobalVariables::sharedInstance();
    // A configuration without start_page leaves the list empty, so a later tap hands over with no
    // link record.
    advsList_ = norviApp_->sysCfg().start_page().value_or(std::vector<Advs>{});
    auto button = imaBtn();
    if (!button) return;
    button->setFrame(Screen::main().bounds());
    // A missing picture leaves the button empty.
    auto picture = Image::fromFile(Paths::document("start_page_0.jpg"));
    button->setBackgroundImage(picture, ControlState::Normal);
    button->setBackgroundImage(picture, ControlState::Highlighted);
    // The tap handler captures a weak reference, so the button, owned through the view, does not
    // keep the controller alive. Once the controller is gone, a tap does nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    button->addTarget(
        [weak](Control&) {
            if (auto self = std::static_pointer_cast<AdController>(weak.lock())) self->startMyApp();
        },
        ControlEvent::TouchUpInside);
}

void AdController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Appearing again while a hand-over is under way must not start a second one.
    if (handOver_.isUnderWay()) return;
    handOver_.begin(*this, imaBtn(), nullptr, kWait);
}

void AdController::startMyApp() {
    if (!advsList_.empty())
        handOver_.begin(*this, imaBtn(), &advsList_.front());
    else
        handOver_.begin(*this, imaBtn(), nullptr);
}

}  // namespace norvi

/*
 * Places a Dock along the bottom of the container's view when the view loads and, as the dock's
 * delegate, swaps the child view shown above it. dockItemSelected finds the target child by index,
 * takes the previous child's view off, sizes the new one to the area above the dock and inserts it
 * below the dock. It brackets this with appearance callbacks only when the selection actually
 * changes while the container is visible.
 */
#include "core/DockController.h"

namespace norvi {

void DockController::viewDidLoad() { addDock(); }

void DockController::addDock() {
    auto v = view();
    dock_ = std::make_shared<Dock>(Rect(0, v->frame().height() - kDockHeight, v->frame().width(), kDockHeight));
    // The dock holds its delegate weakly, so it does not keep this controller alive. The cast
    // needs the controller to be owned by a shared_ptr.
    dock_->setDelegate(std::weak_ptr<DockDelegate>(std::dynamic_pointer_cast<DockController>(shared_from_this())));
    v->addSubview(dock_);
}

void DockController::dockItemSelected(Dock& /*dock*/, std::int32_t from, std::int32_t to) {
    const auto& children = childViewControllers();
    if (to < 0 || to >= static_cast<std::int32_t>(children.size())) return;
    auto keep = shared_from_this();
    auto incoming = children[static_cast<std::size_t>(to)];
    auto current = selected_.lock();
    auto v = view();
    std::shared_ptr<ViewController> outgoing;
    if (from >= 0 && from < static_cast<std::int32_t>(children.size()))
        outgoing = children[static_cast<std::size_t>(from)];
    bool switching = current != incoming;
    bool shown = isVisible();
    if (switching && shown) {
        // Loads the incoming view before the appearance callbacks begin.
        incoming->view();
        if (current) current->beginAppearanceTransition(false, false);
        incoming->beginAppearanceTransition(true, false);
    }
    // Both the child named by from and the tracked current child are removed, since the two need
    // not be the same.
    if (outgoing && outgoing->isViewLoaded() && outgoing != incoming) outgoing->view()->removeFromSuperview();
    if (current && current != incoming && current->isViewLoaded()) current->view()->removeFromSuperview();
    auto childView = incoming->view();
    childView->setFrame(Rect(0, 0, v->frame().width(), v->frame().height() - kDockHeight));
    // The view is inserted below the dock so the dock stays on top; a view that is already in
    // place is not moved.
    if (childView->superview() != v) {
        if (dock_)
            v->insertSubviewBelow(childView, dock_);
        else
            v->addSubview(childView);
    }
    selected_ = incoming;
    if (switching && shown) {
        if (current) current->endAppearanceTransition();
        incoming->endAppearanceTransition();
    }
}

}  // namespace norvi

/*
 * Implements the window that hosts the root screen and the screens presented over it. While the
 * window is visible, setRootViewController and makeKeyAndVisible wrap their view changes in
 * appearance calls to the top of the modal chain. visibleViewController walks down from that top
 * through each shown child. Layout requests are merged into one posted run-loop pass, guarded by
 * layoutPosted_.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace norvi {

Window::Window() : View(Screen::main().bounds()) {}
Window::Window(const Rect& frame) : View(frame) {}
Window::~Window() = default;

void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    if (vc == root_) return;
    auto old = root_;
    // Taken before root_ changes, so the old top screen is the one told it disappears.
    auto oldTop = topModalViewController();
    if (visible_ && oldTop) oldTop->beginAppearanceTransition(false, false);
    if (visible_ && vc) vc->beginAppearanceTransition(true, false);
    // The old root goes with everything presented over it.
    for (auto v = old; v; v = v->presentedViewController())
        if (v->isViewLoaded() && v->view()->superviewPointer() == this) v->view()->removeFromSuperview();
    root_ = vc;
    if (vc) {
        auto v = vc->view();
        v->setFrame(bounds());
        // Index 0 keeps the root beneath the presented screens and the other subviews.
        insertSubview(v, 0);
        layoutIfNeeded();
    }
    if (visible_ && oldTop) oldTop->endAppearanceTransition();
    if (visible_ && vc) vc->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    // Becomes key even when already visible; the appearance calls happen only on the first show.
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    if (visible_) return;
    visible_ = true;
    setHidden(false);
    if (root_) {
        // Screens presented before the window was shown come up over the root; only the top one appears.
        for (auto p = root_->presentedViewController(); p; p = p->presentedViewController()) {
            p->view()->setFrame(bounds());
            if (p->view()->superviewPointer() != this) addSubview(p->view());
        }
        auto top = topModalViewController();
        // Only the top screen gets appearance calls; the screens beneath it are added without
        // them.
        top->beginAppearanceTransition(true, false);
        layoutIfNeeded();
        top->endAppearanceTransition();
    }
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

std::shared_ptr<ViewController> Window::topModalViewController() const {
    auto v = root_;
    while (v) {
        auto p = v->presentedViewController();
        if (!p) break;
        v = p;
    }
    return v;
}

std::shared_ptr<ViewController> Window::visibleViewController() const {
    auto v = topModalViewController();
    while (v) {
        auto child = v->visibleChildViewController();
        if (!child) break;
        v = child;
    }
    return v;
}

void Window::scheduleLayoutPass() {
    std::weak_ptr<View> weak = weak_from_this();
    // Posts at most one pass at a time. A window not owned by a shared_ptr posts none.
    if (layoutPosted_ || weak.expired()) return;
    layoutPosted_ = true;
    RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<Window>(weak.lock());
        if (!self) return;
        // Cleared before laying out, so a layout that asks for another pass can post it.
        self->layoutPosted_ = false;
        self->layoutIfNeeded();
    });
}

std::vector<std::shared_ptr<AlertView>> Window::visibleAlerts() const { return AlertView::visibleAlerts(); }

}  // namespace norvi

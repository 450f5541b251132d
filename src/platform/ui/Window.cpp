#include "platform/ui/Window.h"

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
    if (visible_ && old) old->beginAppearanceTransition(false, false);
    if (visible_ && vc) vc->beginAppearanceTransition(true, false);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    root_ = vc;
    if (vc) {
        auto v = vc->view();
        v->setFrame(bounds());
        insertSubview(v, 0);
        layoutIfNeeded();
    }
    if (visible_ && old) old->endAppearanceTransition();
    if (visible_ && vc) vc->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    if (visible_) return;
    visible_ = true;
    setHidden(false);
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        layoutIfNeeded();
        root_->endAppearanceTransition();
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

std::vector<std::shared_ptr<AlertView>> Window::visibleAlerts() const { return AlertView::visibleAlerts(); }

}  // namespace norvi

#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class AlertView;
class ViewController;

// The screen's root view. It shows its root screen, with presented screens on top; the shown screen is
// the top of the modal chain, followed down through the shown child of each container.
class Window : public View {
public:
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;
    std::string className() const override { return "Window"; }
    bool isWindow() const override { return true; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);
    // Becomes the application's key window and shows the root screen (appear calls).
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // The screen a person sees now.
    std::shared_ptr<ViewController> visibleViewController() const;
    // The screen at the top of the modal chain (the root, or what is presented over it, and so on).
    std::shared_ptr<ViewController> topModalViewController() const;

    // The alerts shown now, oldest first (AlertView::show puts them there).
    std::vector<std::shared_ptr<AlertView>> visibleAlerts() const;

    // Posts one layout pass of the whole window on the run loop (views call it through setNeedsLayout).
    void scheduleLayoutPass();

private:
    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
    bool layoutPosted_ = false;
};

}  // namespace norvi

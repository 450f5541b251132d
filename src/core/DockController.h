#pragma once

#include <cstdint>
#include <memory>

#include "core/Dock.h"
#include "platform/ui/ViewController.h"

namespace norvi {

// A container that owns a dock of fixed height 50 and shows one child at a time above it.
class DockController : public ViewController, public DockDelegate {
public:
    static constexpr double kDockHeight = 50;

    std::string className() const override { return "DockController"; }

    const std::shared_ptr<Dock>& dock() const { return dock_; }
    std::shared_ptr<ViewController> selectedController() const { return selected_.lock(); }

    // Adds the dock at the bottom of the view with this container as its delegate.
    void addDock();
    // Shows child `to` in place of child `from` (nothing when `to` is not a child's index).
    void dockItemSelected(Dock& dock, std::int32_t from, std::int32_t to) override;

    void viewDidLoad() override;
    std::shared_ptr<ViewController> visibleChildViewController() const override { return selectedController(); }

private:
    std::shared_ptr<Dock> dock_;
    std::weak_ptr<ViewController> selected_;
};

}  // namespace norvi

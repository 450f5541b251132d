#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace norvi {

// The home page, root of the shell's home tab. For now it holds the advert target the shell hands it;
// its sections and requests come with the home page.
class HomeController : public ViewController {
public:
    std::string className() const override { return "HomeController"; }

    const std::shared_ptr<ViewController>& adController() const { return adController_; }
    void setAdController(std::shared_ptr<ViewController> vc) { adController_ = std::move(vc); }

private:
    std::shared_ptr<ViewController> adController_;
};

}  // namespace norvi

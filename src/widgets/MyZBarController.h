#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The scanner screen.
class MyZBarController : public ViewController {
public:
    std::string className() const override { return "MyZBarController"; }
};

}  // namespace norvi

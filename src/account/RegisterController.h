#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The registration screen, presented from the sign-in screen. Its form comes with the account screens.
class RegisterController : public ViewController {
public:
    std::string className() const override { return "RegisterController"; }
};

}  // namespace norvi

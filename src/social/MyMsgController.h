#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in member's mailbox.
class MyMsgController : public ViewController {
public:
    std::string className() const override { return "MyMsgController"; }
};

}  // namespace norvi

#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in member's social home. Openers may set uid; the screen shows the signed-in member
// whatever it holds.
class MyController : public ViewController {
public:
    std::string className() const override { return "MyController"; }

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t v) { uid_ = v; }

private:
    std::int64_t uid_ = 0;
};

}  // namespace norvi

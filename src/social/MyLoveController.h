#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The shares a member liked, as a waterfall.
class MyLoveController : public ViewController {
public:
    std::string className() const override { return "MyLoveController"; }

    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }

private:
    std::int32_t uid_ = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>

namespace norvi {

// Takes a member page's row taps, when the page is told to use it (isuseDelegate).
class MyShareDelegate {
public:
    virtual ~MyShareDelegate() = default;
    virtual void myShareItemClick(std::int32_t share_id) = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// A member's share page: the profile header and the member's shares. Openers set uid (and
// ishide where they have no bottom bar) before showing it.
class MyShareController : public ViewController {
public:
    std::string className() const override { return "MyShareController"; }

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t v) { uid_ = v; }
    bool ishide() const { return ishide_; }
    void setIshide(bool v) { ishide_ = v; }
    bool isuseDelegate() const { return isuseDelegate_; }
    void setIsuseDelegate(bool v) { isuseDelegate_ = v; }

private:
    std::int64_t uid_ = 0;
    bool ishide_ = false;
    bool isuseDelegate_ = false;
};

}  // namespace norvi

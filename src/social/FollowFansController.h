#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// Told which member was picked when the list serves as a recipient picker.
class FollowFansDelegate {
public:
    virtual ~FollowFansDelegate() = default;
    virtual void select_fans(const std::string& user_name) = 0;
};

// A list of members: whom a member follows (type 0), the member's fans (1) or the site's experts
// (2). With a delegate it is a recipient picker.
class FollowFansController : public ViewController {
public:
    std::string className() const override { return "FollowFansController"; }

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    std::shared_ptr<FollowFansDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FollowFansDelegate> d) { delegate_ = std::move(d); }

private:
    std::int32_t type_ = 0;
    std::int32_t uid_ = 0;
    std::weak_ptr<FollowFansDelegate> delegate_;
};

}  // namespace norvi

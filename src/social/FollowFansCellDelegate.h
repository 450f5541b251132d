#pragma once

#include <cstdint>

namespace norvi {

// What a row of the follows, fans or experts list reports, with the row's member id.
class FollowFansCellDelegate {
public:
    virtual ~FollowFansCellDelegate() = default;
    virtual void onGoUserAction(std::int32_t uid) = 0;
    virtual void followAction(std::int32_t uid) = 0;
};

}  // namespace norvi

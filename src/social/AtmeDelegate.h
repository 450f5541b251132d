#pragma once

#include <cstdint>

namespace norvi {

// Takes the taps of the mentions list. Each is optional and returns whether it was answered.
class AtmeDelegate {
public:
    virtual ~AtmeDelegate() = default;
    // A row: its share's id.
    virtual bool allShareItemClick(std::int32_t /*share_id*/) { return false; }
    // A row's avatar: the author's uid.
    virtual bool allShareIconClick(std::int32_t /*uid*/) { return false; }
    // A row's reposted block: the reposted share's id.
    virtual bool allShareRetClick(std::int32_t /*share_id*/) { return false; }
};

}  // namespace norvi

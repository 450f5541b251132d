#pragma once

#include <cstdint>

namespace norvi {

// What a timeline row tells its screen: its author's avatar was tapped (the author's uid) or its reposted
// block (the reposted share's id).
class StatusCellDelegate {
public:
    virtual ~StatusCellDelegate() = default;
    virtual void iconClick(std::int32_t uid) = 0;
    virtual void retClick(std::int32_t share_id) = 0;
};

}  // namespace norvi

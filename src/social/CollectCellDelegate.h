#pragma once

#include <cstdint>

namespace norvi {

// What the likers row reports: a liker's avatar.
class CollectCellDelegate {
public:
    virtual ~CollectCellDelegate() = default;
    virtual void onGoUserAction(std::int64_t uid) = 0;
};

}  // namespace norvi

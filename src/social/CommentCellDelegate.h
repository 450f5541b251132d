#pragma once

#include <cstdint>

namespace norvi {

// What a reply row reports: the author's avatar.
class CommentCellDelegate {
public:
    virtual ~CommentCellDelegate() = default;
    virtual void onGoUserAction(std::int64_t uid) = 0;
};

}  // namespace norvi

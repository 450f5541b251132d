#pragma once

#include <cstdint>

namespace norvi {

// What a row of the comments on my shares reports: the commenter's avatar.
class UCommentCellDelegate {
public:
    virtual ~UCommentCellDelegate() = default;
    virtual void onGoUserAction(std::int64_t uid) = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>

namespace norvi {

// What the share's title row reports: the follow button and the author's avatar.
class ShareTitleCellDelegate {
public:
    virtual ~ShareTitleCellDelegate() = default;
    virtual void onGzAction(std::int64_t share_id) = 0;
    virtual void onGoUserAction(std::int64_t uid) = 0;
};

}  // namespace norvi

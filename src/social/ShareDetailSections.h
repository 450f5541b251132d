#pragma once

#include <memory>

#include "social/ShareDetailHost.h"
#include "social/ShareDetailState.h"

namespace norvi {

class SectionTable;

// The share detail's table: the title (author, follow button, text), the pictures, the likers and the replies,
// each section the delegate of its own rows. Measured heights go into the state's height cache under the
// row's key, so a row measured once is not measured again while its key stands.
class ShareDetailSections {
public:
    static constexpr double kLoadingTitleHeight = 100;
    static constexpr double kHeadHeight = 20;
    static constexpr const char* kLikersHead = "她们喜欢这个分享...";
    static constexpr const char* kRepliesHead = "评论...";

    ShareDetailSections(std::shared_ptr<const ShareDetailState> state, std::weak_ptr<ShareDetailHost> host);
    const std::shared_ptr<SectionTable>& table() const { return table_; }

private:
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi

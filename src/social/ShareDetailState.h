#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>

#include "social/Comment.h"
#include "social/Share.h"
#include "widgets/PagedRows.h"

namespace norvi {

// What the share detail's replies set, read by its sections (ShareDetailSections).
struct ShareDetailState {
    // The share shown: set by each share reply, dropped (null) while a fresh load is under way.
    std::shared_ptr<Share> share;
    // The replies loaded so far, page after page; made by the screen when its view loads.
    std::unique_ptr<PagedRows<Comment>> comments;
    // A measured row: its section and the id that names it there (0 for the title, the picture's item_id, 0 for
    // the likers, the reply's comment_id).
    struct RowKey {
        int section = 0;
        std::int64_t id = 0;
        auto operator<=>(const RowKey&) const = default;
    };
    // Measured row heights by row, as the rows answer them (32-bit floats). The sections fill it as they
    // measure; the screen drops the title's and the likers' keys whenever a share reply replaces the share,
    // since those keys name no share.
    mutable std::map<RowKey, float> heightCache;
};

}  // namespace norvi

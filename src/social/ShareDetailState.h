#pragma once

#include <map>
#include <memory>
#include <string>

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
    // Measured row heights by row key ("0-0" the title, "1-<picture id>", "2-0" the likers, "3-<reply id>"),
    // as "%f" texts. The sections fill it as they measure; the screen drops the title's and the likers' keys
    // whenever a share reply replaces the share, since those keys name no share.
    mutable std::map<std::string, std::string> heightCache;
};

}  // namespace norvi

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "widgets/FoldedList.h"

namespace norvi {

class GoodsComment;
class OtherMerchat;
class Youhui;

// What the coupon detail shows, in one place: what the last accepted reply set (the coupon, its other stores
// under their fold, the first comments) and the heights its two HTML texts were measured at.
// YouhuiDetailController owns it and changes it; the sections only read it.
struct YouhuiDetailState {
    // The stores shown before the fold is opened, and the comments shown at most.
    static constexpr std::size_t kBranchesFolded = 2;
    static constexpr std::size_t kCommentsShown = 3;

    // Nothing before the first accepted reply.
    std::shared_ptr<Youhui> youhui;
    // Folded again by every accepted reply.
    FoldedList<std::shared_ptr<OtherMerchat>> branches{kBranchesFolded};
    // The comments shown (the first kCommentsShown) and how many the reply had.
    std::vector<std::shared_ptr<GoodsComment>> comments;
    std::size_t commentCount = 0;
    // The heights of the description and the use notice as last measured (0 for an empty text).
    double descriptionHeight = 0, noticeHeight = 0;
};

}  // namespace norvi

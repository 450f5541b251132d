#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/FoldedList.h"

namespace norvi {

class GoodsComment;
class HomeYouhui;
class Merchant;
class OtherMerchat;
class TuanGoods;

// What the store detail shows, in one place: the store of the last accepted reply, its lists under their
// folds (folded again by every accepted reply) and its first comments. MerchantDetailsController owns it and
// changes it; the sections only read it (the fold rows open and close the folds).
struct MerchantDetailsState {
    // The entries a folded list shows, and the comments shown at most.
    static constexpr std::size_t kFoldedCount = 2;
    static constexpr std::size_t kShownComments = 3;

    // Nothing before the first store reply.
    std::shared_ptr<Merchant> merchant;
    // The store's is_auto_order: 1 shows the order button.
    std::int32_t autoOrder = 0;
    FoldedList<std::shared_ptr<OtherMerchat>> otherArray{kFoldedCount};
    FoldedList<std::shared_ptr<TuanGoods>> tuanArray{kFoldedCount};
    FoldedList<std::shared_ptr<TuanGoods>> goodArray{kFoldedCount};
    FoldedList<std::shared_ptr<HomeYouhui>> youhuiArray{kFoldedCount};
    // The shown comments (the first kShownComments) and how many the store has.
    std::vector<std::shared_ptr<GoodsComment>> commentArray;
    std::size_t commentCount = 0;
};

}  // namespace norvi

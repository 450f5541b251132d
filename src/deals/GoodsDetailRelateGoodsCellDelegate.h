#pragma once

#include <cstdint>

namespace norvi {

// Told what the buyer does in the combination-purchase row: an accessory ticked or unticked (its index in the
// list the row was filled with; the row has already flipped the record's isSelected), and the button that buys
// the goods together with the ticked accessories.
class GoodsDetailRelateGoodsCellDelegate {
public:
    virtual ~GoodsDetailRelateGoodsCellDelegate() = default;
    virtual void relateGoodsSelected(std::int64_t index) = 0;
    virtual void buyRelateGoods() = 0;
};

}  // namespace norvi

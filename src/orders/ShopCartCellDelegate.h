#pragma once

#include <string>

namespace norvi {

// What a cart line row tells its host (the cart): a delete tap, and each change of the line's quantity with
// the line id and the new quantity as decimal texts. The host keeps the quantities for settlement.
class ShopCartCellDelegate {
public:
    virtual ~ShopCartCellDelegate() = default;
    virtual void deleteGoods(const std::string& lineId) = 0;
    virtual void addNum(const std::string& lineId, const std::string& num) = 0;
    virtual void subNum(const std::string& lineId, const std::string& num) = 0;
};

}  // namespace norvi

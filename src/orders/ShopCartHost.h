#pragma once

#include <string>

namespace norvi {

class View;

// What a cart section may ask of the cart screen: the lines' edits, a recommended goods opened, and the phone
// panel placed into its row.
class ShopCartHost {
public:
    virtual ~ShopCartHost() = default;

    virtual void deleteGoods(const std::string& lineId) = 0;
    // The quantity a line's row now shows (decimal text).
    virtual void setLineNumber(const std::string& lineId, const std::string& num) = 0;
    // A recommended goods by its position as decimal text.
    virtual void goReGoodsDetails(const std::string& index) = 0;
    // Puts the panel into its row's cell while it shows, takes it out otherwise.
    virtual void placePanel(View* cellContent) = 0;
};

}  // namespace norvi

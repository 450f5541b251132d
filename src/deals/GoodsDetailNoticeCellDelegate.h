#pragma once

#include <string>

namespace norvi {

// Told once the purchase notes' page has loaded, when the owner asked for it: the height the owner gives the
// row, formatted "%f".
class GoodsDetailNoticeCellDelegate {
public:
    virtual ~GoodsDetailNoticeCellDelegate() = default;
    virtual void refreshTableView(const std::string& height) = 0;
};

}  // namespace norvi

#pragma once

#include <string>

namespace norvi {

// What a share's picture row reports: the picture (by row number) and the linked item's buttons.
class ShareItemCellDelegate {
public:
    virtual ~ShareItemCellDelegate() = default;
    virtual void didSelectThumbAtIndex(int row) = 0;
    // The link type and, for "g", the outside shop's address, else the item's id as text.
    virtual void onGoBuyAction(const std::string& type, const std::string& data_id) = 0;
};

}  // namespace norvi

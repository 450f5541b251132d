#pragma once

#include <string>

namespace norvi {

// Told when a row of a collections list is tapped: the owner opens the collected item's detail. The id is
// the item's id as text; the type is the list's type as "%d" text ("0" deals and goods, "1" coupons, "2"
// events).
class CollectionListControllerDelegate {
public:
    virtual ~CollectionListControllerDelegate() = default;
    virtual void goCollectionDetail(const std::string& itemId, const std::string& type) = 0;
};

}  // namespace norvi

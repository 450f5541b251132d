#pragma once

#include <string>

namespace norvi {

// Told when the delete button of a frequented place's row is tapped, with the place's id as text.
class UserFrequentedItemDelegate {
public:
    virtual ~UserFrequentedItemDelegate() = default;
    virtual void del_user_frequented_item(const std::string& /*placeId*/) {}
};

}  // namespace norvi

#pragma once

#include <string>

namespace norvi {

// Told which icon-and-title row was tapped, by the row text its screen gave it.
class AccountCenterCellDelegate {
public:
    virtual ~AccountCenterCellDelegate() = default;
    virtual void goItemDetail(const std::string& rowStr) = 0;
};

}  // namespace norvi

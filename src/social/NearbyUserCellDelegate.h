#pragma once

#include <string>

namespace norvi {

// What a row of the members-nearby list reports, with the row's member id as decimal text.
class NearbyUserCellDelegate {
public:
    virtual ~NearbyUserCellDelegate() = default;
    virtual void onGoUserAction(const std::string& userId) = 0;
    virtual void followAction(const std::string& userId) = 0;
};

}  // namespace norvi

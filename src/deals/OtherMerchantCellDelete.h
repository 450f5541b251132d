#pragma once

#include <cstdint>

namespace norvi {

// Told of a tap on an outlet row (away from its phone button), with the outlet's store id. Each host decides
// where it leads: the store detail opens that store.
class OtherMerchantCellDelete {
public:
    virtual ~OtherMerchantCellDelete() = default;
    virtual void gotoDetailMerchant(std::int32_t merchantId) = 0;
};

}  // namespace norvi

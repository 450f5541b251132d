#pragma once

#include <string>

namespace norvi {

// Told of a tap on the left part of a store row, with the store's id as decimal text.
class GoodsDetailCell4Delegate {
public:
    virtual ~GoodsDetailCell4Delegate() = default;
    virtual void goMerDetailsAction(const std::string& merchantId) = 0;
};

}  // namespace norvi

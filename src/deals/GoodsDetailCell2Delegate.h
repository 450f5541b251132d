#pragma once

#include <string>

namespace norvi {

// Told when the buyer picks an option in an attribute row: the option's id and the row, both as decimal text.
class GoodsDetailCell2Delegate {
public:
    virtual ~GoodsDetailCell2Delegate() = default;
    virtual void changeAtrr(const std::string& /*optionId*/, const std::string& /*row*/) {}
};

}  // namespace norvi

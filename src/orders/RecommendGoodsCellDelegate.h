#pragma once

#include <string>

namespace norvi {

// Told of a tap on a recommended goods tile, with the decimal index of the goods in the list that filled the
// row; the host opens that goods item.
class RecommendGoodsCellDelegate {
public:
    virtual ~RecommendGoodsCellDelegate() = default;
    virtual void goReGoodsDetails(const std::string& index) = 0;
};

}  // namespace norvi

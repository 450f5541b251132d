#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "deals/CatalogueRowBase.h"

namespace norvi {

class HomeYouhui;
class Label;

// A catalogue row of one discount coupon: picture, title, distance, description and the day it starts.
class HomeYouhuiCell : public CatalogueRowBase {
public:
    HomeYouhuiCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeYouhuiCell"; }

    // Fills the row from the coupon; `distance` is its distance in whole metres.
    void setCellContent(const HomeYouhui& youhui, std::int32_t distance);

    const std::shared_ptr<Label>& beginTimeLabel() const { return beginTimeLabel_; }

private:
    std::shared_ptr<Label> beginTimeLabel_;
};

}  // namespace norvi

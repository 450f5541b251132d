#pragma once

#include <string>

#include "deals/YouhuiHtmlCellBase.h"

namespace norvi {

// The coupon detail's description row: "优惠券详情" over the coupon's description.
class YouhuiDetailCell2 : public YouhuiHtmlCellBase {
public:
    explicit YouhuiDetailCell2(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "YouhuiDetailCell2"; }

protected:
    const std::optional<std::string>& html(const Youhui& youhui) const override;
    double panelExtra() const override { return 40; }
};

}  // namespace norvi

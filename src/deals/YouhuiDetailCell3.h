#pragma once

#include <string>

#include "deals/YouhuiHtmlCellBase.h"

namespace norvi {

// The coupon detail's use-notice row: "使用详情" over the coupon's use notice.
class YouhuiDetailCell3 : public YouhuiHtmlCellBase {
public:
    explicit YouhuiDetailCell3(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "YouhuiDetailCell3"; }

protected:
    const std::optional<std::string>& html(const Youhui& youhui) const override;
    double panelExtra() const override { return 50; }
};

}  // namespace norvi

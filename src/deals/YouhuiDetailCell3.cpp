/*
 * Use-notice row: the shared HTML row, given its own title and icon, showing the coupon's use
 * notice.
 */
#include "deals/YouhuiDetailCell3.h"

#include "deals/Youhui.h"

namespace norvi {

YouhuiDetailCell3::YouhuiDetailCell3(Style style, std::string reuseIdentifier)
    : YouhuiHtmlCellBase(style, std::move(reuseIdentifier), "使用详情", "ic_sale.png") {}

const std::optional<std::string>& YouhuiDetailCell3::html(const Youhui& youhui) const { return youhui.use_notice(); }

}  // namespace norvi

/*
 * Description row: the shared HTML row, given its own title and icon, showing the coupon's
 * description.
 */
#include "deals/YouhuiDetailCell2.h"

#include "deals/Youhui.h"

namespace norvi {

YouhuiDetailCell2::YouhuiDetailCell2(Style style, std::string reuseIdentifier)
    : YouhuiHtmlCellBase(style, std::move(reuseIdentifier), "优惠券详情", "ic_recommend_event.png") {}

const std::optional<std::string>& YouhuiDetailCell2::html(const Youhui& youhui) const { return youhui.descri(); }

}  // namespace norvi

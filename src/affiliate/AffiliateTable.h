#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/DistributionShop.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ListRowSection;
class TableView;
class View;
struct Rect;

// What the affiliate screens' tables share: the grey table itself, and the shop's goods rows that the shop page
// and its plain goods list both show.
class AffiliateTable {
public:
    // A full-screen plain table, grey 0.93, without separators, with a 10-point bottom inset.
    static std::shared_ptr<TableView> make();
    // The white card a row of the earnings screens draws its record on: a thin grey border, rounded corners.
    static std::shared_ptr<View> card(const Rect& frame);
    // The goods of a `mall` reply's `deal_list`.
    static std::vector<DistributionShop> readShopGoods(const nlohmann::json& reply);
    // One DistributionShopCell per goods item of the list (asked anew each time, null while the screen is
    // gone); a tap runs `tapped` with the row (nothing when empty).
    static std::shared_ptr<ListRowSection> shopGoods(std::string reuseId,
                                                     std::function<const PagedRows<DistributionShop>*()> list,
                                                     std::function<void(int row)> tapped);
};

}  // namespace norvi

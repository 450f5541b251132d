/*
 * Gathers the table pieces the affiliate screens share: a factory for the grey plain table and one
 * for the bordered white record card. It also holds the parser for a reply's goods list and a
 * section builder that binds a paged goods list to DistributionShopCell rows.
 */
#include "affiliate/AffiliateTable.h"

#include <nlohmann/json.hpp>

#include "affiliate/DistributionShopCell.h"
#include "core/ReadList.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListRowSection.h"

namespace norvi {

std::shared_ptr<TableView> AffiliateTable::make() {
    auto table = std::make_shared<TableView>(Screen::main().bounds(), TableView::Style::Plain);
    table->setContentInset(EdgeInsets(0, 0, 10, 0));
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setBackgroundColor(Color::gray(0.93));
    return table;
}

std::shared_ptr<View> AffiliateTable::card(const Rect& frame) {
    auto card = std::make_shared<View>(frame);
    card->setBackgroundColor(Color::white());
    card->setBorderWidth(0.6);
    card->setBorderColor(Color::gray(0.5, 0.4));
    card->setCornerRadius(4);
    return card;
}

std::vector<DistributionShop> AffiliateTable::readShopGoods(const nlohmann::json& reply) {
    return readList<DistributionShop>(reply, "deal_list");
}

std::shared_ptr<ListRowSection> AffiliateTable::shopGoods(std::string reuseId,
                                                          std::function<const PagedRows<DistributionShop>*()> list,
                                                          std::function<void(int row)> tapped) {
    // The section keeps only the callback, not the list itself. Each count and each fill calls
    // list() again, so the rows follow the list's present state.
    return std::make_shared<ListRowSection>(ListRowSection::Rows{
        std::move(reuseId), DistributionShopCell::kHeight,
        [list] {
            const auto* rows = list();
            // A null list counts as zero rows.
            return rows ? static_cast<int>(rows->rowCount()) : 0;
        },
        [](const std::string& id) { return std::make_shared<DistributionShopCell>(TableViewCell::Style::Default, id); },
        [list](TableViewCell& cell, int row) {
            const auto* rows = list();
            // When the list is null or row() gives no item, the reused cell keeps whatever it
            // showed before.
            if (const DistributionShop* item = rows ? rows->row(row) : nullptr)
                static_cast<DistributionShopCell&>(cell).setCellContent(*item);
        },
        std::move(tapped)});
}

}  // namespace norvi

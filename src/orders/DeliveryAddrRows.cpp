/*
 * Serves the address lists' single section through a callback that returns the current records, so
 * every count, height, fill and tap reads the list as it is at that moment. Heights come from
 * filling a throw-away cell. Cells get no selection highlight and a disclosure mark. A tap hands a
 * copy of the record to the tapped callback.
 */
#include "orders/DeliveryAddrRows.h"

#include "orders/DeliveryAddr.h"
#include "orders/DeliveryAddrListCell.h"

namespace norvi {

DeliveryAddrRows::DeliveryAddrRows(Rows rows, Tapped tapped) : rows_(std::move(rows)), tapped_(std::move(tapped)) {}

const DeliveryAddr* DeliveryAddrRows::addr(int row) const {
    const auto& rows = rows_();
    // A negative row or one past the end gives nullptr, and each caller treats that as nothing to
    // show.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

int DeliveryAddrRows::rowCount() const { return static_cast<int>(rows_().size()); }

double DeliveryAddrRows::rowHeight(int row) {
    return measuredHeight(row, [this, row] {
        const DeliveryAddr* a = addr(row);
        // A fresh cell is filled only to learn the height. A row with no record measures 0.
        return a ? DeliveryAddrListCell().setCellContent(*a) : 0.0;
    });
}

std::string DeliveryAddrRows::reuseId(int) const { return DeliveryAddrListCell::kReuseId; }

std::shared_ptr<TableViewCell> DeliveryAddrRows::makeCell(int, const std::string&) {
    auto cell = std::make_shared<DeliveryAddrListCell>();
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void DeliveryAddrRows::fillCell(TableViewCell& cell, int row) {
    auto* addrCell = dynamic_cast<DeliveryAddrListCell*>(&cell);
    if (const DeliveryAddr* a = addr(row); a && addrCell) addrCell->setCellContent(*a);
}

void DeliveryAddrRows::didSelectRow(int row) {
    // A copy: the tap may lead to a reply that replaces the rows.
    if (const DeliveryAddr* a = addr(row); a && tapped_) tapped_(DeliveryAddr(*a));
}

}  // namespace norvi

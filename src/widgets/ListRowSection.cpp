/*
 * Adapts a screen's Rows callbacks to a table section, with each callback optional and row heights
 * measured per row when a measure function is set.
 */
#include "widgets/ListRowSection.h"

#include "platform/ui/TableViewCell.h"

namespace norvi {

std::shared_ptr<TableViewCell> ListRowSection::makeCell(int row, const std::string& reuseId) {
    // Without a make callback, the section's default cell is used.
    auto cell = rows_.make ? rows_.make(reuseId) : Section::makeCell(row, reuseId);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

double ListRowSection::rowHeight(int row) {
    if (!measure_) return rows_.height;
    return measuredHeight(row, [this, row] { return measure_(row); });
}

void ListRowSection::fillCell(TableViewCell& cell, int row) {
    if (rows_.fill) rows_.fill(cell, row);
}

void ListRowSection::didSelectRow(int row) {
    if (rows_.tapped) rows_.tapped(row);
}

}  // namespace norvi

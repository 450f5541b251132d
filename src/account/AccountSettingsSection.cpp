/*
 * Wraps three callbacks as a Section. Make builds the cell, and the optional Fill runs on each
 * display.
 */
#include "account/AccountSettingsSection.h"

#include "platform/ui/TableViewCell.h"

namespace norvi {

AccountSettingsSection::AccountSettingsSection(Rows rows, double height, Make make, Fill fill)
    : rows_(std::move(rows)), height_(height), make_(std::move(make)), fill_(std::move(fill)) {}

// The section's index names the reuse id; section 3 gives "CellIdentifier3".
std::string AccountSettingsSection::reuseId(int) const { return "CellIdentifier" + std::to_string(index()); }

std::shared_ptr<TableViewCell> AccountSettingsSection::makeCell(int, const std::string& reuseId) {
    auto cell = make_(reuseId);
    // Every cell loses its selection highlight, whatever Make returns.
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void AccountSettingsSection::fillCell(TableViewCell& cell, int) {
    if (fill_) fill_(cell);
}

}  // namespace norvi

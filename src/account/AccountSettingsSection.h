#pragma once

#include <functional>
#include <memory>
#include <string>

#include "widgets/Section.h"

namespace norvi {

class TableViewCell;

// One section of the account settings table: its row count is asked anew on every redraw (it follows the
// stored user and the server's switches), its cell is made once under "CellIdentifier<section>" and may be
// filled again on every display.
class AccountSettingsSection : public Section {
public:
    using Rows = std::function<int()>;
    using Make = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseId)>;
    using Fill = std::function<void(TableViewCell&)>;

    AccountSettingsSection(Rows rows, double height, Make make, Fill fill = nullptr);

    int rowCount() const override { return rows_(); }
    double rowHeight(int) override { return height_; }
    std::string reuseId(int) const override;
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;

private:
    Rows rows_;
    double height_;
    Make make_;
    Fill fill_;
};

}  // namespace norvi

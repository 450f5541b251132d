#pragma once

#include <functional>
#include <memory>
#include <string>

#include "widgets/Section.h"

namespace norvi {

class TableViewCell;

// A section of one kind of row, one row per record of a list the screen keeps (usually a PagedRows): the
// screen gives the row count, the row height, how a cell is made (its delegate set there) and filled, and
// what a tap does. Its cells show no selection highlight.
class ListRowSection : public Section {
public:
    struct Rows {
        std::string reuseId;
        double height = 44;
        std::function<int()> count;
        std::function<std::shared_ptr<TableViewCell>(const std::string& reuseId)> make;
        std::function<void(TableViewCell& cell, int row)> fill;
        std::function<void(int row)> tapped;  // may be empty: a tap does nothing
    };

    explicit ListRowSection(Rows rows) : rows_(std::move(rows)) {}
    // Rows whose height follows their record: each measured once, kept until the table's next accepted
    // reply (SectionTable::replyAccepted). Without it every row is the given height.
    void setMeasure(std::function<double(int row)> measure) { measure_ = std::move(measure); }

    int rowCount() const override { return rows_.count ? rows_.count() : 0; }
    double rowHeight(int row) override;
    std::string reuseId(int) const override { return rows_.reuseId; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

private:
    Rows rows_;
    std::function<double(int row)> measure_;
};

}  // namespace norvi

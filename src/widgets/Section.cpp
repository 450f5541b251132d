/*
 * Default section behaviour, plus helpers that forward to the owning SectionTable by section
 * number and fall back when no table is set.
 */
#include "widgets/Section.h"

#include "platform/ui/TableViewCell.h"
#include "widgets/SectionTable.h"

namespace norvi {

Section::~Section() = default;

// One id per section number, e.g. index 2 gives "Section2"; before the section is added the id is
// "Section-1".
std::string Section::reuseId(int) const { return "Section" + std::to_string(index_); }

std::shared_ptr<TableViewCell> Section::makeCell(int, const std::string& reuseId) {
    return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
}

void Section::fillCell(TableViewCell&, int) {}

void Section::didSelectRow(int) {}

bool Section::takeFill() { return table_ && table_->takeFill(index_); }

double Section::measuredHeight(int row, const std::function<double()>& measure) {
    // With no table nothing is kept: measure runs on each call.
    if (!table_) return measure ? measure() : 0;
    return table_->measuredHeight(index_, row, measure);
}

}  // namespace norvi

/*
 * Presents a ListFold's foot as a one-row table section. Each row query asks the fold whether its
 * foot shows, so the count, height, reuse id and cell all switch together between the foot button
 * and the blank spacer row. makeCell builds the button once per reusable cell, fillCell retitles
 * it from the fold's current state on every fill, and a tap toggles the fold and reports the new
 * state.
 */
#include "widgets/FoldRowSection.h"

#include <utility>

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ListFold.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

// The tag of the fold button inside its cell.
constexpr int kFoldButtonTag = 7401;

}  // namespace

FoldRowSection::FoldRowSection(ListFold& fold, std::function<void(bool unfolded)> onToggle)
    : fold_(fold), onToggle_(std::move(onToggle)) {}

FoldRowSection::~FoldRowSection() = default;

// A spacer only stands in for a missing foot under a non-empty list. With n = 3, two entries and a
// spacer height of 10, there is one blank row 10 high; with no entries there is no row.
bool FoldRowSection::showsSpacer() const { return !fold_.showsFoot() && spacerHeight_ > 0 && fold_.totalCount() > 0; }

int FoldRowSection::rowCount() const { return fold_.showsFoot() || showsSpacer() ? 1 : 0; }

double FoldRowSection::rowHeight(int) { return fold_.showsFoot() ? rowHeight_ : spacerHeight_; }

std::string FoldRowSection::reuseId(int row) const {
    return Section::reuseId(row) + (fold_.showsFoot() ? "Fold" : "Spacer");
}

std::shared_ptr<TableViewCell> FoldRowSection::makeCell(int row, const std::string& reuseId) {
    auto cell = Section::makeCell(row, reuseId);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    if (!fold_.showsFoot()) {
        cell->setBackgroundColor(Theme::rowGrey());
        return cell;
    }
    // The whole row is the button: the tap goes to the row, so the button takes no touches of its own and
    // holds nothing of the section.
    auto button =
        SectionTitleRow::accentButton(Rect(0, 0, Screen::main().bounds().width(), rowHeight_), Theme::titleFont());
    button->setTag(kFoldButtonTag);
    button->setBackgroundColor(Color::white());
    button->setUserInteractionEnabled(false);
    cell->contentView()->addSubview(button);
    return cell;
}

void FoldRowSection::fillCell(TableViewCell& cell, int) {
    auto found = cell.contentView()->viewWithTag(kFoldButtonTag);
    auto* button = dynamic_cast<Button*>(found.get());
    // Spacer cells carry no tagged button, so they return here unfilled.
    if (!button) return;
    button->setTitle(fold_.footTitle(), ControlState::Normal);
    button->setFrame(Rect(0, 0, button->frame().width(), rowHeight_));
}

void FoldRowSection::didSelectRow(int) {
    if (!fold_.toggle()) return;
    if (onToggle_) onToggle_(fold_.isUnfolded());
}

}  // namespace norvi

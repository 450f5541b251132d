/*
 * A one-row section whose cell is built bare from the Look and then given the single content view
 * the section holds. A tap on the row runs the optional action.
 */
#include "widgets/ViewRowSection.h"

#include "core/Theme.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace norvi {

ViewRowSection::ViewRowSection(std::string reuseId, std::shared_ptr<View> content, Look look,
                               std::function<void()> tapped)
    : reuseId_(std::move(reuseId)), content_(std::move(content)), look_(look), tapped_(std::move(tapped)) {}

std::shared_ptr<TableViewCell> ViewRowSection::makeCell(int, const std::string& reuseId) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    // Cells take the main screen's width, not the table's. The 0.5-point hairline sits on the
    // bottom edge, so a height of 50 puts it at y 49.5.
    const double width = Screen::main().bounds().width();
    cell->setFrame(Rect(0, 0, width, look_.height));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setAccessoryType(look_.accessory);
    if (look_.background) cell->setBackgroundColor(*look_.background);
    if (look_.hairline) {
        auto line = std::make_shared<View>(Rect(0, look_.height - 0.5, width, 0.5));
        line->setBackgroundColor(Theme::hairline());
        cell->addSubview(line);
    }
    return cell;
}

void ViewRowSection::fillCell(TableViewCell& cell, int) {
    // The one view moves into whichever cell shows the row.
    if (content_ && content_->superviewPointer() != cell.contentView().get()) cell.contentView()->addSubview(content_);
}

void ViewRowSection::didSelectRow(int) {
    // Without an action, a tap does nothing.
    if (tapped_) tapped_();
}

}  // namespace norvi

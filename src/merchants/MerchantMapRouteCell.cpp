/*
 * Lays out one route row of fixed height across the main screen's width, with a number label on
 * the left and two stacked text labels, and fills them for a route. The subclass chooses the
 * middle line through middleLine and the width of the summary's bar through bar.
 */
#include "merchants/MerchantMapRouteCell.h"

#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

MerchantMapRouteCell::MerchantMapRouteCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    // The row takes the main screen's width, not the table's, so the two text labels are always 70
    // points narrower than the screen.
    const double width = Screen::main().bounds().width();
    setFrame(Rect(0, 0, width, kRowHeight));
    setAccessoryType(AccessoryType::DisclosureIndicator);
    setSelectionStyle(SelectionStyle::None);

    serialNum_ = std::make_shared<Label>(Rect(10, 8, 24, 21));
    serialNum_->setFont(Font::boldSystemFont(15));
    serialNum_->setTextColor(Theme::accent());
    transitNum_ = std::make_shared<Label>(Rect(38, 8, width - 70, 21));
    transitNum_->setFont(Font::systemFont(14));
    transitNum_->setTextColor(Color::gray(0.24));
    transitMessage_ = std::make_shared<Label>(Rect(38, 29, width - 70, 18));
    transitMessage_->setFont(Font::systemFont(12));
    transitMessage_->setTextColor(Theme::detailGrey());
    for (const auto& label : {serialNum_, transitNum_, transitMessage_}) contentView()->addSubview(label);
}

void MerchantMapRouteCell::setCellContent(const RouteLine& route, int rowNum) {
    serialNum_->setText(RouteText::serialText(rowNum));
    // When middleLine gives nothing, the label keeps its earlier text, which in a reused cell is
    // the text of whatever row it last showed.
    if (auto line = middleLine(route)) transitNum_->setText(*line);
    transitMessage_->setText(RouteText::summaryText(route, bar()));
}

}  // namespace norvi

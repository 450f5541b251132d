/*
 * Builds one earnings-log card in the constructor, with three captions on the left and three value
 * labels beside them. setCellContent then fills the values, stretches the description and the card
 * to the measured text height, and returns the row height.
 */
#include "affiliate/DistributionMoneyLogCell.h"

#include "affiliate/AffiliateTable.h"
#include "affiliate/DistributionMoneyLog.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// The description starts at 67, below the amount and time lines, which fill 0 to 60.
constexpr double kDetailY = 67;

}  // namespace

DistributionMoneyLogCell::DistributionMoneyLogCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = Screen::main().bounds().width();
    const Color grey = Color::gray(0.24);
    setBackgroundColor(Color::gray(0.93));
    setSelectionStyle(SelectionStyle::None);
    card_ = AffiliateTable::card(Rect(6, 6, width - 12, kDetailY + 6));
    const char* captions[] = {"金额:", "时间:", "详情:"};
    for (int i = 0; i < 3; ++i) {
        // The captions stack at y 0, 30 and 60, each 30 points tall and right-aligned within 45
        // points.
        auto caption = homerow::makeLabel(Rect(6, 30.0 * i, 45, 30), 15, grey, TextAlignment::Right);
        caption->setText(std::string(captions[i]));
        card_->addSubview(caption);
    }
    moneyLabel_ = homerow::makeLabel(Rect(63, 0, width - 75, 30), 15, grey);
    timeLabel_ = homerow::makeLabel(Rect(63, 30, width - 75, 30), 15, grey);
    // This label's height starts at zero and is set on every fill.
    detailLabel_ = homerow::makeLabel(Rect(63, kDetailY, width - 81, 0), 15, grey);
    detailLabel_->setNumberOfLines(0);
    for (const auto& label : {moneyLabel_, timeLabel_, detailLabel_}) card_->addSubview(label);
    contentView()->addSubview(card_);
}

double DistributionMoneyLogCell::setCellContent(const DistributionMoneyLog& entry, const std::string&) {
    moneyLabel_->setText(entry.money());
    timeLabel_->setText(entry.create_time());
    detailLabel_->setText(entry.log());
    const Rect detail = detailLabel_->frame();
    // The text is measured at the label's own width and font, so the wrapping matches what is
    // drawn.
    const double h = TextMetrics::sizeOf(entry.log(), detailLabel_->font(), detail.width()).height;
    detailLabel_->setFrame(Rect(detail.x(), kDetailY, detail.width(), h));
    const Rect card = card_->frame();
    card_->setFrame(Rect(card.x(), card.y(), card.width(), kDetailY + h + 6));
    // Example: a 36-point description makes the card 67+36+6 = 109 tall from y 6, ending at 115.
    // The row is then 67+36+18 = 121, which leaves 6 points under the card.
    return kDetailY + h + 18;
}

}  // namespace norvi

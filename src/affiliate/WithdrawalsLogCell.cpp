/*
 * Builds the withdrawal-log row once as a card of four caption and value label pairs;
 * setCellContent fills in the values from a record.
 */
#include "affiliate/WithdrawalsLogCell.h"

#include "affiliate/AffiliateTable.h"
#include "affiliate/WithdrawalsLog.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

WithdrawalsLogCell::WithdrawalsLogCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = Screen::main().bounds().width();
    setBackgroundColor(Color::gray(0.93));
    setSelectionStyle(SelectionStyle::None);
    // The card spans the screen width less 5 on each side; its 5 inset plus its 100 height fits
    // inside kHeight of 110.
    auto card = AffiliateTable::card(Rect(5, 5, width - 10, 100));
    const Color grey = Color::gray(0.24);
    const char* captions[] = {"金额:", "详情:", "状态:", "申请时间:"};
    std::shared_ptr<Label>* values[] = {&moneyLabel_, &detailLabel_, &statusLabel_, &timeLabel_};
    // Rows sit 25 apart, with captions right-aligned from x 5 and values from x 95. The value
    // pointers fill the label members in order: money, detail, status, time.
    for (int i = 0; i < 4; ++i) {
        auto caption = homerow::makeLabel(Rect(5, 25.0 * i, 80, 25), 15, grey, TextAlignment::Right);
        caption->setText(std::string(captions[i]));
        card->addSubview(caption);
        *values[i] = homerow::makeLabel(Rect(95, 25.0 * i, width - 105, 25), 15, grey);
        card->addSubview(*values[i]);
    }
    contentView()->addSubview(card);
}

void WithdrawalsLogCell::setCellContent(const WithdrawalsLog& log) {
    // Money and time are shown as the record's strings, without reformatting.
    moneyLabel_->setText(log.money());
    detailLabel_->setText(std::string(log.type() == 0 ? "体现至账户余额" : log.type() == 1 ? "体现至银行卡" : ""));
    statusLabel_->setText(std::string(log.is_paid() == 0 ? "审核中" : log.is_paid() == 1 ? "已支付" : ""));
    timeLabel_->setText(log.create_time());
}

}  // namespace norvi

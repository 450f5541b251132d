#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Label;
class WithdrawalsLog;

// A row of the withdrawal log: a card with the amount, where the money goes, whether it has been paid and
// when it was asked for.
class WithdrawalsLogCell : public TableViewCell {
public:
    static constexpr double kHeight = 110;

    WithdrawalsLogCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "WithdrawalsLogCell"; }

    // A target or payment state the log does not know shows an empty text, never the previous record's.
    void setCellContent(const WithdrawalsLog& log);

    const std::shared_ptr<Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<Label> moneyLabel_;
    std::shared_ptr<Label> detailLabel_;
    std::shared_ptr<Label> statusLabel_;
    std::shared_ptr<Label> timeLabel_;
};

}  // namespace norvi

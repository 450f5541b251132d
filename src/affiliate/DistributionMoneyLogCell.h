#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class DistributionMoneyLog;
class Label;

// An entry of the earnings log: a card with the amount, the time and the description, the card as tall as
// the description needs.
class DistributionMoneyLogCell : public TableViewCell {
public:
    DistributionMoneyLogCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "DistributionMoneyLogCell"; }

    // Fills the card, lays it out around the measured description and answers the row's height: the
    // description's bottom plus 18.
    double setCellContent(const DistributionMoneyLog& entry, const std::string& row);

    const std::shared_ptr<View>& card() const { return card_; }
    const std::shared_ptr<Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<Label>& detailLabel() const { return detailLabel_; }

private:
    std::shared_ptr<View> card_;
    std::shared_ptr<Label> moneyLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<Label> detailLabel_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class DistributionRecommend;
class Label;

// The card both referral rows draw: the member's name and the commission earned from them in two columns,
// and below a rule the button "查看他推荐的人". A tap on the button goes to checkAction with the row text.
class RecommendCard : public TableViewCell {
public:
    static constexpr double kTallRow = 105;
    static constexpr double kShortRow = 70;

    const std::shared_ptr<View>& card() const { return card_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<View>& rule() const { return rule_; }
    const std::shared_ptr<Button>& checkBtn() const { return checkBtn_; }
    const std::string& rowStr() const { return rowStr_; }

protected:
    RecommendCard(Style style, std::string reuseIdentifier, const char* nameCaption);
    void fill(const DistributionRecommend& record, const std::string& row);
    // The card with the button (95 high) or without it (60 high).
    void showButton(bool shown);
    virtual void checkAction() = 0;

private:
    std::shared_ptr<View> card_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> moneyLabel_;
    std::shared_ptr<View> rule_;
    std::shared_ptr<Button> checkBtn_;
    std::string rowStr_;
};

// Told of the button of a row of the member's own referrals, with the row number as text.
class DistributionRecommendCellDelegate {
public:
    virtual ~DistributionRecommendCellDelegate() = default;
    virtual void checkRem(const std::string& rowStr) = 0;
};

// A row of the member's own referrals ("我推荐的人"): always with the button, 105 points high.
class DistributionRecommendCell : public RecommendCard {
public:
    DistributionRecommendCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "DistributionRecommendCell"; }
    void setCellContent(const DistributionRecommend& record, const std::string& row);
    void setDelegate(std::weak_ptr<DistributionRecommendCellDelegate> d) { delegate_ = std::move(d); }

private:
    void checkAction() override;
    std::weak_ptr<DistributionRecommendCellDelegate> delegate_;
};

// Told of the button of a row a level further down, with the row number as text.
class OtherRecommendCellDelegate {
public:
    virtual ~OtherRecommendCellDelegate() = default;
    virtual void checkRem(const std::string& rowStr) = 0;
};

// A row further down ("他推荐的人"): a member without an id offers no way further down, so the button and
// the rule go and the row is 70 points high; otherwise 105.
class OtherRecommendCell : public RecommendCard {
public:
    OtherRecommendCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "OtherRecommendCell"; }
    // Fills and lays out the row; answers its height.
    double setCellContent(const DistributionRecommend& record, const std::string& row);
    void setDelegate(std::weak_ptr<OtherRecommendCellDelegate> d) { delegate_ = std::move(d); }

private:
    void checkAction() override;
    std::weak_ptr<OtherRecommendCellDelegate> delegate_;
};

}  // namespace norvi

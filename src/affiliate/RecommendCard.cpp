/*
 * Builds the grey referral card shared by both referral rows and fills it from a
 * DistributionRecommend record. The constructor lays out two columns of labels over a rule and the
 * check button; fill stores the row text that the button later reports. showButton adds or drops
 * the button and resizes the card to match. Each subclass routes the button's tap through
 * checkAction to its own weak delegate, and the tap does nothing once that delegate is gone.
 */
#include "affiliate/RecommendCard.h"

#include "affiliate/AffiliateTable.h"
#include "affiliate/DistributionRecommend.h"
#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

RecommendCard::RecommendCard(Style style, std::string reuseIdentifier, const char* nameCaption)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = Screen::main().bounds().width();
    const Color grey = Color::gray(0.24);
    setBackgroundColor(Color::gray(0.93));
    setSelectionStyle(SelectionStyle::None);
    card_ = AffiliateTable::card(Rect(5, 5, width - 10, 95));
    // Two equal columns inside the card's 5-point margins: on a 375-point screen, (375 - 25) / 2 =
    // 175 each, so the second column starts at x 180.
    const double column = (width - 25) / 2;
    auto label = [&](double x, double y, const char* text) {
        auto l = homerow::makeLabel(Rect(x, y, column, 30), 14, grey, TextAlignment::Center);
        if (text) l->setText(std::string(text));
        card_->addSubview(l);
        return l;
    };
    nameLabel_ = label(5, 0, nullptr);
    label(5, 30, nameCaption);
    moneyLabel_ = label(5 + column, 0, nullptr);
    label(5 + column, 30, "我从该会员获取的佣金");
    rule_ = std::make_shared<View>(Rect(0, 60, width - 10, 0.5));
    rule_->setBackgroundColor(Color::gray(0.24, 0.2));
    card_->addSubview(rule_);
    checkBtn_ = std::make_shared<Button>(Rect(5, 60, width - 20, 35));
    checkBtn_->setTitle(std::string("查看他推荐的人"), ControlState::Normal);
    checkBtn_->titleLabel()->setFont(Font::systemFont(15));
    checkBtn_->setTitleColor(Theme::accent(), ControlState::Normal);
    checkBtn_->addTarget(
        [](Control& sender) {
            // The row is looked up from the sender at tap time, so no cell pointer is captured; a
            // tap with no RecommendCard above the button does nothing.
            if (auto* row = sender.nearestAncestor<RecommendCard>()) row->checkAction();
        },
        ControlEvent::TouchUpInside);
    card_->addSubview(checkBtn_);
    contentView()->addSubview(card_);
}

void RecommendCard::fill(const DistributionRecommend& record, const std::string& row) {
    rowStr_ = row;
    nameLabel_->setText(record.user_name());
    moneyLabel_->setText(record.money());
}

void RecommendCard::showButton(bool shown) {
    rule_->setHidden(!shown);
    // The button is added back only if an earlier hidden call on this reused cell took it off the
    // card.
    if (shown && checkBtn_->superviewPointer() != card_.get()) card_->addSubview(checkBtn_);
    if (!shown) checkBtn_->removeFromSuperview();
    const Rect frame = card_->frame();
    // The card height is the row height less 10 points of margin: 105 - 10 = 95 with the button,
    // 70 - 10 = 60 without.
    card_->setFrame(Rect(frame.x(), frame.y(), frame.width(), shown ? kTallRow - 10 : kShortRow - 10));
}

DistributionRecommendCell::DistributionRecommendCell(Style style, std::string reuseIdentifier)
    : RecommendCard(style, std::move(reuseIdentifier), "我推荐的人") {}

void DistributionRecommendCell::setCellContent(const DistributionRecommend& record, const std::string& row) {
    fill(record, row);
}

void DistributionRecommendCell::checkAction() {
    if (auto d = delegate_.lock()) d->checkRem(rowStr());
}

OtherRecommendCell::OtherRecommendCell(Style style, std::string reuseIdentifier)
    : RecommendCard(style, std::move(reuseIdentifier), "他推荐的人") {}

double OtherRecommendCell::setCellContent(const DistributionRecommend& record, const std::string& row) {
    fill(record, row);
    // An r_id of 0 means there is no further level to open, so that row drops the button; the
    // caller gets the matching height back.
    showButton(record.r_id() != 0);
    return record.r_id() != 0 ? kTallRow : kShortRow;
}

void OtherRecommendCell::checkAction() {
    if (auto d = delegate_.lock()) d->checkRem(rowStr());
}

}  // namespace norvi

/*
 * Builds and fills one 60-point row for a member's saved place: title and address on the left, a
 * delete button on the right, and a hairline at the bottom. setCellContent keeps the place's id as
 * text and shows the button only for a nonzero id. A tap then passes that text to the delegate's
 * del_user_frequented_item.
 */
#include "deals/UserFrequentedItem.h"

#include "deals/UserFrequented.h"
#include "deals/UserFrequentedItemDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kPlaceRowHeight = 60;
constexpr double kDeleteWidth = 50;

}  // namespace

UserFrequentedItem::UserFrequentedItem() : TableViewCell(Style::Default, "UserFrequentedItem") {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kPlaceRowHeight);
    homerow::setWidth(*this, W);
    setSelectionStyle(SelectionStyle::None);

    // Both labels end 20 points left of the delete column: on a 320 screen they span x 10 to 260.
    title_ = homerow::makeLabel(Rect(10, 8, W - kDeleteWidth - 20, 22), 15, Color::gray(0.24));
    contentView()->addSubview(title_);
    addr_ = homerow::makeLabel(Rect(10, 32, W - kDeleteWidth - 20, 20), 13, Color::gray(0.6));
    contentView()->addSubview(addr_);

    // At y 15 and 30 high, the button sits centred in the 60-point row, 8 points in from the right
    // edge.
    btn_delete_ = std::make_shared<Button>(Rect(W - kDeleteWidth - 8, 15, kDeleteWidth, 30));
    btn_delete_->setTitle(std::string("删除"), ControlState::Normal);
    btn_delete_->setTitleColor(homerow::accentColor(), ControlState::Normal);
    btn_delete_->titleLabel()->setFont(Font::systemFont(14));
    btn_delete_->addTarget(
        [](Control& sender) {
            // The handler captures nothing and finds its row by walking up the button's ancestors.
            if (auto* row = sender.nearestAncestor<UserFrequentedItem>()) row->deleteAction();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(btn_delete_);

    contentView()->addSubview(homerow::makeLine(Rect(0, kPlaceRowHeight - 0.5, W, 0.5)));
}

void UserFrequentedItem::setCellContent(const UserFrequented& place) {
    user_frequented_id_ = std::to_string(place.user_frequented_id());
    title_->setText(place.title());
    addr_->setText(place.addr());
    // "0" is the id of no place: sent as a delete it would only list the places again.
    const bool deletable = place.user_frequented_id() != 0;
    btn_delete_->setHidden(!deletable);
    btn_delete_->setEnabled(deletable);
}

void UserFrequentedItem::deleteAction() {
    // The empty text is the state before any fill.
    if (user_frequented_id_ == "0" || user_frequented_id_.empty()) return;
    if (auto d = delegate()) d->del_user_frequented_item(user_frequented_id_);
}

}  // namespace norvi

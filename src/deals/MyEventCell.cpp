/*
 * Builds one row of the member's event list once, in the constructor, and fills it for each event
 * in setCellContent. The frames follow the screen width: the text runs from x 130 to the right
 * edge, and a half-point line lies near the foot of the row.
 */
#include "deals/MyEventCell.h"

#include "home/HomeEvent.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

MyEventCell::MyEventCell(Style style, std::string reuseIdentifier) : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    eventImg_ = homerow::makePicture(Rect(9, 9, 115, 72));
    contentView()->addSubview(eventImg_);
    nameLbl_ = homerow::makeLabel(Rect(130, 6, W - 130, 40), 15, Color::gray(0.24));
    nameLbl_->setNumberOfLines(2);
    contentView()->addSubview(nameLbl_);
    snLbl_ = homerow::makeLabel(Rect(130, 64, W - 130, 21), 14, Color::gray(0.6));
    contentView()->addSubview(snLbl_);
    contentView()->addSubview(homerow::makeLine(Rect(0, 89.4, W, 0.5)));
}

void MyEventCell::setCellContent(const HomeEvent& event) {
    homerow::loadPicture(eventImg_, event.eventIcon());
    nameLbl_->setText(event.eventName());
    // The serial follows a fixed prefix; e.g. an event_sn of "A12" reads "序列号：A12".
    snLbl_->setText("序列号：" + event.event_sn());
}

}  // namespace norvi

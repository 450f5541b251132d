/*
 * A row of title and time with a fixed height. The constructor lays out two labels and a separator
 * at the foot. setCellContent only sets the two texts and answers the unchanged frame height, so
 * measuring and showing do the same work.
 */
#include "social/MsgTitleRow.h"

#include "platform/ui/Label.h"
#include "social/Msg.h"

namespace norvi {

MsgTitleRow::MsgTitleRow(std::string reuseIdentifier) : MsgRow(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    setSelectionStyle(SelectionStyle::None);
    title_ = std::make_shared<Label>(Rect(10, 8, 300, 18));
    title_->setFont(Font::systemFont(14));
    title_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(title_);
    time_ = std::make_shared<Label>(Rect(10, 29, 300, 14));
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::gray(0.6));
    contentView()->addSubview(time_);
    // kHeight - 1 = 49 puts the one-point line on the last point of the 50-point row.
    line_ = addLine(kHeight - 1);
}

// The measuring flag is ignored because this row loads nothing.
double MsgTitleRow::setCellContent(const Msg& msg, bool) {
    title_->setText(msg.title());
    time_->setText(msg.time());
    return frame().height();
}

}  // namespace norvi

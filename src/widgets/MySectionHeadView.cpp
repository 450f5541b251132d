/*
 * Builds a section header from two hairlines (at 0 and 39.5), an icon of the given size with a
 * name label after it, and a right-aligned "more" button. The button stays hidden until a caller
 * shows it, and its tap runs btnAction.
 */
#include "widgets/MySectionHeadView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

MySectionHeadView::MySectionHeadView(const Rect& frame, double w, double h) : View(frame) {
    const double W = Screen::main().bounds().width();
    topLineView_ = SectionTitleRow::hairline(Rect(0, 0, W, 0.5));
    addSubview(topLineView_);
    bottomLineView_ = SectionTitleRow::hairline(Rect(0, 39.5, W, 0.5));
    addSubview(bottomLineView_);
    // The icon is centred in the row height, then raised one point; the title starts 5 points
    // after it.
    const Rect icon(10, (SectionTitleRow::kHeight - h) / 2 - 1, w, h);
    auto head = SectionTitleRow::addHead(*this, icon, Rect(icon.maxX() + 5, 9, W / 2, 21));
    imgView_ = head.icon;
    nameLabel_ = head.title;
    moreBtn_ = SectionTitleRow::moreButton(Rect(W - 70, 0, 60, 39.5));
    moreBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Right);
    moreBtn_->setHidden(true);
    SectionTitleRow::onTap(*moreBtn_, &MySectionHeadView::btnAction);
    addSubview(moreBtn_);
}

void MySectionHeadView::btnAction() {
    if (auto d = delegate()) d->selectSectionHeadMore(section_);
}

}  // namespace norvi

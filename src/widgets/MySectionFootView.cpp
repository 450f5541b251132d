/*
 * Builds a section footer from a screen-wide accent button of the shared row height and a hairline
 * at y 40; a tap on the button runs checkMore.
 */
#include "widgets/MySectionFootView.h"

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

MySectionFootView::MySectionFootView(const Rect& frame) : View(frame) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::clear());
    moreBtn_ = SectionTitleRow::accentButton(Rect(0, 0, W, SectionTitleRow::kHeight), Theme::buttonFont());
    moreBtn_->setBackgroundColor(Color::white());
    SectionTitleRow::onTap(*moreBtn_, &MySectionFootView::checkMore);
    addSubview(moreBtn_);
    addSubview(SectionTitleRow::hairline(Rect(0, 40, W, 0.5)));
}

void MySectionFootView::checkMore() {
    // The delegate is held weakly: once it is gone, a tap does nothing, and the delegate's answer
    // is ignored.
    if (auto d = delegate()) d->selectSectionFootView(section_);
}

}  // namespace norvi

/*
 * Builds and fills one 50-point row of the account centre. The constructor lays out a full-width
 * title button, an icon view and a bottom hairline once. setCellContent then repositions the icon,
 * title inset and line for each row and stores the row text that goItemDetailAction hands to the
 * weakly held delegate.
 */
#include "account/AccountCenterCell.h"

#include "account/AccountCenterCellDelegate.h"
#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

AccountCenterCell::AccountCenterCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // Sizes come from the main screen's width when the cell is built, not from the table.
    const double width = Screen::main().bounds().width();
    titleBtn_ = std::make_shared<Button>(Rect(0, 0, width, kHeight));
    titleBtn_->setTitleColor(Theme::detailGrey(), ControlState::Normal);
    titleBtn_->setTitleColor(Color::white(), ControlState::Highlighted);
    titleBtn_->setBackgroundImage(Image::named("bg_selected.png"), ControlState::Highlighted);
    titleBtn_->titleLabel()->setFont(Theme::titleFont());
    titleBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    SectionTitleRow::onTap(*titleBtn_, &AccountCenterCell::goItemDetailAction);

    iconImg_ = std::make_shared<ImageView>(Rect(0, 15, 20, 20));
    lineView_ = SectionTitleRow::hairline(Rect(0, kHeight - 0.5, width, 0.5));

    contentView()->addSubview(titleBtn_);
    contentView()->addSubview(iconImg_);
    contentView()->addSubview(lineView_);
}

void AccountCenterCell::setCellContent(const std::string& title, double lineX, const std::string& imgName, double imgX,
                                       double imgW, double imgH, const std::string& rowStr) {
    rowStr_ = rowStr;
    titleBtn_->setTitle(title, ControlState::Normal);
    iconImg_->setImage(Image::named(imgName));
    // The title's left inset is the icon's x plus 30, so with imgX 15 the text starts at 45 and
    // leaves 30 points for the icon and its gap.
    titleBtn_->setContentEdgeInsets(EdgeInsets(0, imgX + 30, 0, 0));
    // Centres the icon vertically: an icon 20 high gets y (50 - 20) / 2 = 15.
    iconImg_->setFrame(Rect(imgX, (kHeight - imgH) * 0.5, imgW, imgH));
    const Rect line = lineView_->frame();
    // Keeps the line's y and thickness and stretches it from lineX to the screen's right edge, so
    // lineX 15 on a 320-wide screen gives a width of 305.
    lineView_->setFrame(Rect(lineX, line.y(), Screen::main().bounds().width() - lineX, line.height()));
}

void AccountCenterCell::goItemDetailAction() {
    // The delegate is held weakly; once it is gone a tap does nothing.
    if (auto d = delegate()) d->goItemDetail(rowStr_);
}

}  // namespace norvi

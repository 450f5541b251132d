/*
 * Builds the look shared by every goods-detail link row. The row and its content view take the
 * screen's width and kHeight, one button fills the whole row, and an arrow image sits at the
 * right. Subclasses pass the title's font, colour, side and insets, and attach the tap through
 * linkButton.
 */
#include "deals/GoodsDetailLinkRow.h"

#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

GoodsDetailLinkRow::GoodsDetailLinkRow(Style style, std::string reuseIdentifier, const Font& titleFont,
                                       const Color& titleColor, bool titleAtRight, const EdgeInsets& titleInsets)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setFrame(Rect(0, 0, W, kHeight));
    contentView()->setFrame(Rect(0, 0, W, kHeight));
    setBackgroundColor(Color::clear());

    linkButton_ = std::make_shared<Button>(Rect(0, 0, W, kHeight));
    linkButton_->setBackgroundColor(Color::white());
    linkButton_->setBorderWidth(0.5);
    linkButton_->setBorderColor(Theme::hairline());
    // Pressed, the button swaps to the selected background and a white title; otherwise the title
    // keeps the caller's colour.
    linkButton_->setBackgroundImage(Image::named("bg_selected.png"), ControlState::Highlighted);
    linkButton_->titleLabel()->setFont(titleFont);
    linkButton_->setTitleColor(titleColor, ControlState::Normal);
    linkButton_->setTitleColor(Color::white(), ControlState::Highlighted);
    linkButton_->setContentHorizontalAlignment(titleAtRight ? Control::HorizontalAlignment::Right
                                                            : Control::HorizontalAlignment::Left);
    linkButton_->setContentEdgeInsets(titleInsets);
    contentView()->addSubview(linkButton_);

    // The arrow is centred vertically: with kHeight 40 and a 12-point arrow, y = 14. On a 375-wide
    // screen x = 350, so the arrow ends 18 points from the edge.
    arrowView_ = std::make_shared<ImageView>(Rect(W - 25, (kHeight - 12) / 2, 7, 12));
    arrowView_->setImage(Image::named("ico_more.png"));
    contentView()->addSubview(arrowView_);
}

}  // namespace norvi

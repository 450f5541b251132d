/*
 * Builds a white 50-point bar with the current price, the struck regular price and a buy button.
 * The constructor places every part at fixed spots. The owner sets both label texts, then calls
 * setMyFrame, which measures those texts, so it has to come after them. A tap on the button
 * reaches the delegate through buyAction.
 */
#include "deals/SuspensionBuyView.h"

#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

SuspensionBuyView::SuspensionBuyView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white());
    const double w = frame.width();

    currPriLabel_ = std::make_shared<Label>(Rect(10, 5, 100, 40));
    currPriLabel_->setFont(Font::systemFont(24));
    currPriLabel_->setTextColor(Theme::accent());
    addSubview(currPriLabel_);

    oriPriLabel_ = std::make_shared<Label>(Rect(120, 5, 80, 40));
    oriPriLabel_->setFont(Font::systemFont(15));
    oriPriLabel_->setTextColor(Color::gray(0.6));
    oriPriLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(oriPriLabel_);

    oriPricelineView_ = std::make_shared<View>(Rect(120, 28, 80, 0.8));
    oriPricelineView_->setBackgroundColor(Theme::hairline());
    addSubview(oriPricelineView_);

    // The button is right-aligned with a 10-point margin: in a 320-wide bar it spans x 190 to 310,
    // and at y 7 and 36 high it leaves 7 points below it.
    buyBtn_ = std::make_shared<Button>(Rect(w - 10 - 120, 7, 120, 36));
    buyBtn_->setTitle(std::string("立即购买"), ControlState::Normal);
    buyBtn_->titleLabel()->setFont(Font::systemFont(16));
    buyBtn_->setBackgroundImage(Image::named("btn_buy_01.png"), ControlState::Normal);
    buyBtn_->setBackgroundImage(Image::named("btn_buy_02.png"), ControlState::Highlighted);
    SectionTitleRow::onTap(*buyBtn_, &SuspensionBuyView::buyAction);
    addSubview(buyBtn_);

    addSubview(SectionTitleRow::hairline(Rect(0, kHeight - 0.5, w, 0.5)));
}

void SuspensionBuyView::setMyFrame() {
    const double within = Screen::main().bounds().width();
    Rect cur = currPriLabel_->frame();
    // Widths are measured with the screen width as the wrap limit. For example, a 60-wide current
    // price at x 10 puts the regular price at x 80, and a 40-wide regular price gets a 42-wide
    // line.
    cur.size.width = TextMetrics::sizeOf(currPriLabel_->text(), currPriLabel_->font(), within).width;
    currPriLabel_->setFrame(cur);

    Rect ori = oriPriLabel_->frame();
    ori.origin.x = cur.maxX() + 10;
    ori.size.width = TextMetrics::sizeOf(oriPriLabel_->text(), oriPriLabel_->font(), within).width;
    oriPriLabel_->setFrame(ori);

    Rect line = oriPricelineView_->frame();
    line.origin.x = ori.x();
    line.size.width = ori.width() + 2;
    oriPricelineView_->setFrame(line);
}

void SuspensionBuyView::buyAction() {
    // Nothing happens if no delegate is set or it has gone away.
    if (auto d = delegate()) d->buyGoods();
}

}  // namespace norvi

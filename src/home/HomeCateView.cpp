/*
 * Builds one category tile from the screen width: a transparent button covering the whole tile at
 * the back, with an icon and a gray centred caption in front. A tap climbs from the button to its
 * enclosing tile and reports that tile's indexTag to the delegate, if the delegate is still alive.
 */
#include "home/HomeCateView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageView.h"

namespace norvi {

double HomeCateView::side() { return Screen::main().bounds().width() / 4; }

HomeCateView::HomeCateView(const Rect& frame) : View(frame) {
    const double t = side();
    const double icon = 0.45 * t;

    bottomBtn_ = std::make_shared<Button>(Rect(0, 0, t, t), Button::Type::Custom);
    bottomBtn_->setBackgroundColor(Color::clear());
    bottomBtn_->addTarget(
        [](Control& sender) {
            if (auto* tile = sender.nearestAncestor<HomeCateView>()) tile->btnAction();
        },
        ControlEvent::TouchUpInside);
    addSubview(bottomBtn_);

    imgView_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    // Example: on a 320-wide screen t is 80 and the icon 36, placed at (22, 14), so the icon ends
    // at y 50, where the 30-high caption starts.
    imgView_->setFrame(Rect((t - icon) / 2, t - 30 - icon, icon, icon));
    imgView_->setHasBorder(false);
    addSubview(imgView_);

    txtLabel_ = std::make_shared<Label>(Rect(5, t - 30, t - 10, 30));
    txtLabel_->setFont(Font::systemFont(12));
    txtLabel_->setTextAlignment(TextAlignment::Center);
    txtLabel_->setTextColor(Color::gray(0.4));
    addSubview(txtLabel_);
}

void HomeCateView::btnAction() {
    if (auto d = delegate()) d->cateBtn(indexTag_);
}

}  // namespace norvi

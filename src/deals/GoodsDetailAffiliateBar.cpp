/*
 * Builds the bar and its button once, in the constructor; afterwards update only retitles the
 * button and moves the bar on and off the host. update asks titleFor for a title. With none, the
 * bar leaves its superview and all four table insets go to zero. With one, the bar joins the host
 * if it is not already there, and only the bottom insets change. isShown judges by whether the bar
 * has a superview.
 */
#include "deals/GoodsDetailAffiliateBar.h"

#include <string>
#include <utility>

#include "core/Theme.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace norvi {

GoodsDetailAffiliateBar::GoodsDetailAffiliateBar(double width, double y, std::function<void()> tap) {
    fxBottomView_ = std::make_shared<View>(Rect(0, y, width, kHeight));
    fxBottomView_->setBackgroundColor(Color::white());
    fxBottomView_->setBorderWidth(0.6);
    fxBottomView_->setBorderColor(Color::gray(0.5, 0.4));

    fxBtn_ = std::make_shared<Button>(Rect(0.25 * width, 7, 0.5 * width, 36));
    fxBtn_->setBackgroundColor(Theme::accent());
    fxBtn_->setTitle(std::string("我要分销"), ControlState::Normal);
    fxBtn_->setTitleColor(Color::white(), ControlState::Normal);
    fxBtn_->titleLabel()->setFont(Font::systemFont(15));
    fxBtn_->setBorderWidth(0.6);
    fxBtn_->setBorderColor(Color::gray(0.5, 0.2));
    fxBtn_->setCornerRadius(4);
    // `tap` is moved into the handler, and an empty function makes a tap do nothing.
    fxBtn_->addTarget(
        [tap = std::move(tap)](Control&) {
            if (tap) tap();
        },
        ControlEvent::TouchUpInside);
    fxBottomView_->addSubview(fxBtn_);
}

GoodsDetailAffiliateBar::~GoodsDetailAffiliateBar() = default;

const char* GoodsDetailAffiliateBar::titleFor(std::int32_t isMyFx, std::int32_t isFx) {
    // "is_my_fx" 1 wins over "is_fx": flags (1, 2) give "取消分销", (0, 2) give "我要分销" and (0, 1) give
    // no title, which hides the bar.
    if (isMyFx == 1) return "取消分销";
    if (isFx == 2) return "我要分销";
    return nullptr;
}

void GoodsDetailAffiliateBar::update(std::int32_t isMyFx, std::int32_t isFx, View& host, TableView* table) {
    const char* title = titleFor(isMyFx, isFx);
    if (!title) {
        fxBottomView_->removeFromSuperview();
        if (table) {
            table->setContentInset(EdgeInsets(0, 0, 0, 0));
            table->setScrollIndicatorInsets(EdgeInsets(0, 0, 0, 0));
        }
        return;
    }
    fxBtn_->setTitle(std::string(title), ControlState::Normal);
    // Comparing the superview means a repeated update with a title only retitles the button and
    // never adds the bar a second time.
    if (fxBottomView_->superview().get() != &host) host.addSubview(fxBottomView_);
    if (table) {
        EdgeInsets content = table->contentInset();
        content.bottom = kTableInset;
        table->setContentInset(content);
        EdgeInsets indicator = table->scrollIndicatorInsets();
        indicator.bottom = kTableInset;
        table->setScrollIndicatorInsets(indicator);
    }
}

bool GoodsDetailAffiliateBar::isShown() const { return fxBottomView_->superview() != nullptr; }

}  // namespace norvi

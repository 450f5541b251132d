/*
 * Builds a bar from a track view, a caption over it, and a clipping fill view that holds a second
 * caption. Both captions take the whole bar, so the fill's caption is cut at the fill's edge and
 * the track's caption shows beyond it. The colours cross over: the track colour tints the inner
 * caption, and the fill colour tints the outer caption and the border. layoutParts sizes all four
 * parts to the bar. setFrame calls it after View::setFrame, so after a resize the fill covers the
 * whole bar until setProgress narrows it.
 */
#include "widgets/ZDProgressView.h"

#include "platform/ui/Label.h"

namespace norvi {

ZDProgressView::ZDProgressView(const Rect& frame) : View(frame) {
    auto captionLabel = [] {
        auto label = std::make_shared<Label>();
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        label->setClipsToBounds(true);
        return label;
    };
    twoView_ = std::make_shared<View>();
    twoView_->setClipsToBounds(true);
    twoLabel_ = captionLabel();
    oneView_ = std::make_shared<View>();
    oneView_->setClipsToBounds(true);
    oneLabel_ = captionLabel();
    oneLabel_->setCornerRadius(2);
    addSubview(twoView_);
    addSubview(twoLabel_);
    oneView_->addSubview(oneLabel_);
    addSubview(oneView_);
    // Calls the base directly, because the class's own setBorderWidth hides it and takes whole
    // numbers.
    View::setBorderWidth(0);
    layoutParts();
}

void ZDProgressView::layoutParts() {
    const double w = frame().width(), h = frame().height();
    setCornerRadius(h / 6);
    // With no parts yet, only the bar's own corner is rounded.
    if (!oneView_) return;
    oneView_->setCornerRadius(h / 6);
    for (auto& part :
         {twoView_, std::static_pointer_cast<View>(twoLabel_), oneView_, std::static_pointer_cast<View>(oneLabel_)}) {
        part->setFrame(Rect(0, 0, w, h));
    }
}

void ZDProgressView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    layoutParts();
}

void ZDProgressView::setNoColor(const Color& color) {
    twoView_->setBackgroundColor(color);
    oneLabel_->setTextColor(color);
    // The track's corner stays 6 whatever the height; layoutParts rounds only the bar and the
    // fill, to a sixth of the height.
    twoView_->setCornerRadius(6);
}

void ZDProgressView::setPrsColor(const Color& color) {
    oneView_->setBackgroundColor(color);
    twoLabel_->setTextColor(color);
    setBorderColor(color);
}

// The fill keeps its left edge at 0 and the full height, so setProgress(30) on a bar 120 wide
// fills a quarter of it. The caption inside keeps the whole bar's width.
void ZDProgressView::setProgress(double progress) { oneView_->setFrame(Rect(0, 0, progress, frame().height())); }

void ZDProgressView::setText(const std::string& text) {
    oneLabel_->setText(text);
    twoLabel_->setText(text);
}

void ZDProgressView::setTextFont(const Font& font) {
    oneLabel_->setFont(font);
    twoLabel_->setFont(font);
}

}  // namespace norvi

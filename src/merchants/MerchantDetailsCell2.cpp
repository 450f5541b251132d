/*
 * Builds the store description row once in the constructor, after which only its content changes.
 * setCellContent either hides the panel and shrinks the row to kEmptyHeight, or shows the panel at
 * kRowHeight and loads the brief as HTML into a fixed preview that does not scroll. The button
 * under the preview forwards the tap to the delegate.
 */
#include "merchants/MerchantDetailsCell2.h"

#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsCell2Delegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// The panel spans 10 to 210, matching kRowHeight. The preview runs from 37 to 157, and the line
// and the button run from 160 to 200, the panel's bottom.
constexpr double kBriefPanelTop = 10;
constexpr double kBriefPanelHeight = 200;
constexpr double kBriefPreviewTop = 37;
constexpr double kBriefButtonTop = 160;
constexpr double kBriefButtonHeight = 40;
constexpr double kBriefLineHeight = 0.6;

}  // namespace

MerchantDetailsCell2::MerchantDetailsCell2(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setFrame(Rect(0, 0, W, kRowHeight));
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());

    bottomView_ = std::make_shared<View>(Rect(0, kBriefPanelTop, W, kBriefPanelHeight));
    bottomView_->setBackgroundColor(Color::white());
    contentView()->addSubview(bottomView_);

    icoImg_ = std::make_shared<ImageView>(Rect(10, 10, 17, 17));
    icoImg_->setImage(Image::named("ic_recommend_merchant.png"));
    bottomView_->addSubview(icoImg_);

    titleLabel_ = homerow::makeLabel(Rect(32, 8, W - 42, 21), 16, Color::gray(0.24));
    titleLabel_->setText("门店简介");
    bottomView_->addSubview(titleLabel_);

    bottomView_->addSubview(homerow::makeLine(Rect(0, kBriefPreviewTop, W, kBriefLineHeight)));

    // A description taller than the window is cut off at its edge; the rest is behind the button.
    myWebView_ = std::make_shared<WebView>(Rect(0, kBriefPreviewTop, W, kPreviewHeight));
    myWebView_->setBackgroundColor(Color::clear());
    myWebView_->setOpaque(false);
    myWebView_->setClipsToBounds(true);
    // Scrolling is off, so the preview shows only the first 120 points of the description.
    myWebView_->scrollView()->setScrollEnabled(false);
    bottomView_->addSubview(myWebView_);

    bottomView_->addSubview(homerow::makeLine(Rect(0, kBriefButtonTop, W, kBriefLineHeight)));

    moreButton_ = std::make_shared<Button>(Rect(0, kBriefButtonTop, W, kBriefButtonHeight));
    moreButton_->setTitle(std::string("查看更多门店简介"), ControlState::Normal);
    moreButton_->setTitleColor(homerow::accentColor(), ControlState::Normal);
    moreButton_->titleLabel()->setFont(Font::systemFont(14));
    moreButton_->addTarget([this](Control&) { checkMerchantDiscribleAction(); }, ControlEvent::TouchUpInside);
    bottomView_->addSubview(moreButton_);
}

void MerchantDetailsCell2::setCellContent(const Merchant& merchant, bool isWebViewDidFinishLoad) {
    isWebViewDidFinishLoad_ = isWebViewDidFinishLoad;
    const std::string brief = homerow::text(merchant.brief());
    // Cells are reused, so both branches set visibility and both heights: a cell that last showed
    // a brief must shrink to 10 points, and one that was hidden must grow back to 210.
    if (brief.empty()) {
        bottomView_->setHidden(true);
        homerow::setHeight(*this, kEmptyHeight);
        homerow::setHeight(*contentView(), kEmptyHeight);
        return;
    }
    bottomView_->setHidden(false);
    homerow::setHeight(*this, kRowHeight);
    homerow::setHeight(*contentView(), kRowHeight);
    myWebView_->loadHTMLString(brief);
}

void MerchantDetailsCell2::checkMerchantDiscribleAction() {
    // Holds a strong reference to the cell while the delegate runs, so a table reload during that
    // call cannot free the cell midway. When no shared_ptr owns the cell, the lock is empty and
    // nothing is kept.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->checkMerchantDiscrible();
}

}  // namespace norvi

/*
 * Shows the purchase notes as HTML in a web view under a fixed heading, and resizes the row to fit
 * the page once it has loaded. setCellContent replaces any earlier panel, sets the row to the
 * heading's height and starts the load. webViewDidFinishLoad then reads the page's height and
 * stretches the page, panel, cover and row to fit. When the owner asked for it, that call also
 * reports to the delegate, as text, the height the owner should give the row.
 */
#include "deals/GoodsDetailNoticeCell.h"

#include <cmath>
#include <cstdio>

#include "core/DictionaryUtil.h"
#include "deals/GoodsDetailNoticeCellDelegate.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// The page and the dividing line both start here, so before it loads the page is only kHeadHeight
// − 37 = 3 points tall.
constexpr double kNoticePageTop = 37;
// The page's view reaches a little past its content so that its last line is never clipped.
constexpr double kNoticePageExtra = 2.5;
// What the owner's row needs beyond the page: the heading and the space under the panel.
constexpr double kNoticeReportedExtra = 60;

}  // namespace

GoodsDetailNoticeCell::GoodsDetailNoticeCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    homerow::setWidth(*this, Screen::main().bounds().width());
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
}

void GoodsDetailNoticeCell::dropPanel() {
    // The delegate is cleared before the load is stopped, so a load that completes late never
    // reaches this row.
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
    if (panelView_) panelView_->removeFromSuperview();
    if (coverView_) coverView_->removeFromSuperview();
    panelView_.reset();
    iconView_.reset();
    headLabel_.reset();
    lineView_.reset();
    webView_.reset();
    coverView_.reset();
}

void GoodsDetailNoticeCell::setRowHeight(double height) {
    homerow::setHeight(*this, height);
    homerow::setHeight(*contentView(), height);
}

void GoodsDetailNoticeCell::setCellContent(const std::string& html, bool isWebViewDidFinishLoad) {
    // An earlier text's page must not size the row any more, whatever this fill shows.
    dropPanel();
    // An empty text leaves no panel and a zero-height row; the flag from the last fill is kept.
    if (html.empty()) {
        myHeight_ = 0;
        setRowHeight(0);
        return;
    }
    isWebViewDidFinishLoad_ = isWebViewDidFinishLoad;
    const double W = Screen::main().bounds().width();

    panelView_ = std::make_shared<View>(Rect(0, 0, W, kHeadHeight));
    panelView_->setBackgroundColor(Color::white());
    contentView()->addSubview(panelView_);

    iconView_ = std::make_shared<ImageView>(Rect(10, 10, 17, 17));
    iconView_->setImage(Image::named("ic_purchase_notes.png"));
    panelView_->addSubview(iconView_);
    headLabel_ = homerow::makeLabel(Rect(35, 10, W - 45, 17), 16, Color::gray(0.24));
    headLabel_->setText("购买须知");
    panelView_->addSubview(headLabel_);
    lineView_ = homerow::makeLine(Rect(0, kNoticePageTop, W, 0.6));
    panelView_->addSubview(lineView_);

    webView_ = std::make_shared<WebView>(Rect(0, kNoticePageTop, W, kHeadHeight - kNoticePageTop));
    webView_->setBackgroundColor(Color::clear());
    webView_->setOpaque(false);
    webView_->scrollView()->setBounces(false);
    // The delegate shares ownership with the row while pointing at its WebViewDelegate part. A row
    // not held by a shared_ptr gets no delegate, so its page never resizes it.
    if (auto self = weak_from_this().lock())
        webView_->setDelegate(std::shared_ptr<WebViewDelegate>(self, static_cast<WebViewDelegate*>(this)));
    panelView_->addSubview(webView_);

    coverView_ = std::make_shared<View>(Rect(0, 0, W, kHeadHeight));
    coverView_->setBackgroundColor(Color::clear());
    contentView()->addSubview(coverView_);

    setRowHeight(kHeadHeight);
    webView_->loadHTMLString(html);
}

double GoodsDetailNoticeCell::getCellHeight(float height) {
    myHeight_ = height;
    return myHeight_;
}

void GoodsDetailNoticeCell::webViewDidFinishLoad(WebView& webView) {
    // A finish from a page dropped by a later fill is ignored.
    if (&webView != webView_.get()) return;
    float h = textFloatValue(webView.stringByEvaluatingJavaScriptFromString(HomeZtCell::kHeightScript));
    // A page that answers nonsense gets no room rather than a negative or endless row.
    if (!std::isfinite(h) || h < 0) h = 0;

    // With a 300-point page, the web view becomes 302.5 points, the panel, cover and row become
    // 340, and the owner is told "360.000000".
    homerow::setHeight(webView, h + kNoticePageExtra);
    homerow::setHeight(*panelView_, h + kHeadHeight);
    homerow::setHeight(*coverView_, h + kHeadHeight);
    setRowHeight(h + kHeadHeight);
    getCellHeight(h);

    if (!isWebViewDidFinishLoad_) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(h + static_cast<float>(kNoticeReportedExtra)));
        // Keeps the row alive while the delegate's call runs.
        auto keep = weak_from_this().lock();
        if (auto d = delegate()) d->refreshTableView(text);
    }
}

}  // namespace norvi

/*
 * Lays out the coupon's HTML row shared by the description and the use notice, then grows it to
 * fit its page. setContent makes the cell its web view's delegate and loads the text. When the
 * page finishes loading, webViewDidFinishLoad reads the page's height through a script, clamps it
 * and resizes the web view and the panel. The table's row height comes from the screen's separate
 * measuring, so the panel is sized independently of it.
 */
#include "deals/YouhuiHtmlCellBase.h"

#include <cmath>

#include "core/DictionaryUtil.h"
#include "deals/Youhui.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

YouhuiHtmlCellBase::YouhuiHtmlCellBase(Style style, std::string reuseIdentifier, const std::string& title,
                                       const std::string& icon)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setWidth(*this, W);
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Color(236 / 255.0, 235 / 255.0, 232 / 255.0));

    // The panel starts 10 points below the row's top at 50 points tall; the page starts 40 points
    // into it, so it is 10 points tall until loaded.
    panelView_ = std::make_shared<View>(Rect(0, kPanelTop, W, kRowHeight));
    const auto head = SectionTitleRow::addHead(*panelView_, Rect(10, 10, 17, 17), Rect(32, 8, W - 42, 24));
    iconView_ = head.icon;
    iconView_->setImage(Image::named(icon));
    titleLabel_ = head.title;
    titleLabel_->setTextColor(Color::gray(0.4));
    titleLabel_->setText(title);
    // The hairline spans y 39.4 to 39.9, just above the page's top at 40.
    panelView_->addSubview(SectionTitleRow::hairline(Rect(0, 39.4, W, 0.5)));
    contentView()->addSubview(panelView_);

    webView_ = std::make_shared<WebView>(Rect(0, kPageTop, W, kRowHeight - kPageTop));
    webView_->setBackgroundColor(Color::clear());
    webView_->setOpaque(false);
    webView_->scrollView()->setBounces(false);
    panelView_->addSubview(webView_);
}

double YouhuiHtmlCellBase::setContent(const Youhui& youhui, int, int) {
    // The delegate pointer shares the cell's own ownership. If no shared_ptr holds the cell, the
    // lock fails and the page loads with no delegate, so it is never resized.
    if (auto self = weak_from_this().lock())
        webView_->setDelegate(std::shared_ptr<WebViewDelegate>(self, static_cast<WebViewDelegate*>(this)));
    // A missing text loads an empty page.
    webView_->loadHTMLString(html(youhui).value_or(""));
    return kRowHeight;
}

void YouhuiHtmlCellBase::webViewDidFinishLoad(WebView& webView) {
    if (&webView != webView_.get()) return;
    float height = textFloatValue(webView.stringByEvaluatingJavaScriptFromString(HomeZtCell::kHeightScript));
    // A page that answers nonsense gets no room rather than a negative or endless panel.
    if (!std::isfinite(height) || height < 0) height = 0;
    // A page answering 300 gets a 300-point web view and a panel of 300 plus panelExtra.
    homerow::setHeight(webView, height);
    homerow::setHeight(*panelView_, height + panelExtra());
}

}  // namespace norvi

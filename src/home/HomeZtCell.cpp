#include "home/HomeZtCell.h"

#include <cmath>
#include <cstdio>

#include "core/DictionaryUtil.h"
#include "home/PageBridge.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr float kGoodsNotesExtra = 10;

}  // namespace

HomeZtCell::HomeZtCell(Style style, std::string reuseIdentifier) : TableViewCell(style, std::move(reuseIdentifier)) {}

void HomeZtCell::dropBlock() {
    // The block of an earlier text must neither report nor resize anything any more.
    if (myWebView_) {
        myWebView_->setDelegate({});
        myWebView_->stopLoading();
        myWebView_->removeFromSuperview();
    }
    if (bottomView_) bottomView_->removeFromSuperview();
}

void HomeZtCell::setCellContent(const std::optional<std::string>& html, bool isWebViewDidFinishLoad) {
    if (!html || html->empty()) {
        myHeight_ = 0;
        homerow::setHeight(*this, 0);
        return;
    }
    isWebViewDidFinishLoad_ = isWebViewDidFinishLoad;
    setBackgroundColor(Color::clear());
    dropBlock();

    const Rect frame(0, 0, Screen::main().bounds().width(), this->frame().height());
    bottomView_ = std::make_shared<View>(frame);
    bottomView_->setBackgroundColor(Color::white());
    contentView()->addSubview(bottomView_);

    myWebView_ = std::make_shared<WebView>(frame);
    myWebView_->setBackgroundColor(Color::white());
    myWebView_->setOpaque(false);
    if (auto self = weak_from_this().lock()) {
        myWebView_->setDelegate(std::shared_ptr<WebViewDelegate>(self, static_cast<WebViewDelegate*>(this)));
    }
    myWebView_->scrollView()->setScrollEnabled(false);
    addSubview(myWebView_);
    myWebView_->loadHTMLString(*html);
}

double HomeZtCell::getCellHeight(float height) {
    myHeight_ = height;
    return myHeight_;
}

void HomeZtCell::webViewDidFinishLoad(WebView& webView) {
    if (&webView != myWebView_.get()) return;
    float height = textFloatValue(webView.stringByEvaluatingJavaScriptFromString(kHeightScript));
    // A page that answers nonsense gets no room rather than a negative or endless row.
    if (!std::isfinite(height) || height < 0) height = 0;
    if (fromeType_ == kGoodsNotes) height += kGoodsNotesExtra;

    homerow::setHeight(webView, height);
    if (bottomView_) homerow::setHeight(*bottomView_, height);
    homerow::setHeight(*this, height);
    myHeight_ = height;

    if (!isWebViewDidFinishLoad_) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(myHeight_));
        auto keep = weak_from_this().lock();
        if (auto d = delegate()) d->refreshTableView(text);
    }
    if (myWebView_) PageBridge::runPageScript(*myWebView_);
}

bool HomeZtCell::webViewShouldStartLoad(WebView&, const WebRequest& request) {
    const std::string& address = request.url;
    const PageLink link = PageBridge::read(address);
    if (link.kind == PageLink::Kind::Detail) {
        // Only the block itself may open screens; a frame inside it may not.
        if (PageBridge::isTrustedAsker(request)) goMyDetail(link.typeText, link.idText);
        return false;
    }
    // A detail link without an id names nothing: it opens nothing and loads nothing.
    if (link.kind == PageLink::Kind::None && PageBridge::isMarkerAddress(address)) return false;
    if (address.rfind("http", 0) == 0) {
        // A frame of the block loading its own content stays in its frame; only navigations of the block
        // itself open a screen.
        if (!request.isMainFrame) return true;
        goMyWebView(address);
        return false;
    }
    return true;
}

void HomeZtCell::goMyDetail(const std::string& typeText, const std::string& detailId) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->goDetail(typeText, detailId);
}

void HomeZtCell::goMyWebView(const std::string& url) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->goWebView(url);
}

}  // namespace norvi

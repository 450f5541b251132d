#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

namespace norvi {

class GoodsDetailNoticeCellDelegate;
class ImageView;
class Label;

// The goods' purchase notes: a white panel headed "购买须知" over the notes' HTML page, as tall as the page
// once it has loaded. The page is shown, not used: a view covers the whole row. An empty text gives a row of
// height 0.
class GoodsDetailNoticeCell : public TableViewCell, public WebViewDelegate {
public:
    // Room for the heading above the page.
    static constexpr double kHeadHeight = 40;

    explicit GoodsDetailNoticeCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "GoodsDetailNoticeCell"; }

    // Shows the notes; each text gets a new panel and page in place of the earlier one's. When its page has
    // loaded the row takes the page's height plus the heading and, unless isWebViewDidFinishLoad says the
    // owner already knows, tells the delegate.
    void setCellContent(const std::string& html, bool isWebViewDidFinishLoad);
    // Stores the height as myHeight and answers it.
    double getCellHeight(float height);

    // WebViewDelegate.
    void webViewDidFinishLoad(WebView& webView) override;

    float myHeight() const { return myHeight_; }
    bool isWebViewDidFinishLoad() const { return isWebViewDidFinishLoad_; }
    // Null until a fill with text.
    const std::shared_ptr<View>& panelView() const { return panelView_; }
    const std::shared_ptr<ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<Label>& headLabel() const { return headLabel_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    const std::shared_ptr<WebView>& webView() const { return webView_; }
    const std::shared_ptr<View>& coverView() const { return coverView_; }
    std::shared_ptr<GoodsDetailNoticeCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailNoticeCellDelegate> d) { delegate_ = std::move(d); }

private:
    // Takes the earlier text's panel away; its page no longer reports.
    void dropPanel();
    void setRowHeight(double height);

    std::shared_ptr<View> panelView_;
    std::shared_ptr<ImageView> iconView_;
    std::shared_ptr<Label> headLabel_;
    std::shared_ptr<View> lineView_;
    std::shared_ptr<WebView> webView_;
    std::shared_ptr<View> coverView_;
    float myHeight_ = 0;
    bool isWebViewDidFinishLoad_ = false;
    std::weak_ptr<GoodsDetailNoticeCellDelegate> delegate_;
};

}  // namespace norvi

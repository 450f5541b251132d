#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

namespace norvi {

// The owner of a topic block: told the block's height once it is known, and the links the block hands on.
class HomeZtCellDelegate {
public:
    virtual ~HomeZtCellDelegate() = default;
    // The block's height, formatted "%f".
    virtual void refreshTableView(const std::string& height) = 0;
    // A page link's type and id texts. An owner that leaves this out opens nothing.
    virtual void goDetail(const std::string& /*typeText*/, const std::string& /*detailId*/) {}
    // A web address to open. An owner that leaves this out opens nothing.
    virtual void goWebView(const std::string& /*url*/) {}
};

// A table row that shows a block of the server's HTML at the height of its document. After its page has
// loaded it measures the document, takes that height and tells its owner once (the owner says with each
// text whether it already knows). Links in the block are not followed in the row: page links and web
// addresses go to the owner.
class HomeZtCell : public TableViewCell, public WebViewDelegate {
public:
    static constexpr const char* kHeightScript = "document.body.offsetHeight;";
    // fromeType of the goods detail's notes, whose block gets 10 points more.
    static constexpr std::int64_t kGoodsNotes = 2;

    HomeZtCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeZtCell"; }

    // Shows a block: nothing or an empty text collapses the row to height 0. Each text gets a new web view
    // and backing view; those of the text before are taken away.
    void setCellContent(const std::optional<std::string>& html, bool isWebViewDidFinishLoad);
    // Stores the height and answers it.
    double getCellHeight(float height);

    // WebViewDelegate.
    void webViewDidFinishLoad(WebView& webView) override;
    bool webViewShouldStartLoad(WebView& webView, const WebRequest& request) override;

    void goMyDetail(const std::string& typeText, const std::string& detailId);
    void goMyWebView(const std::string& url);

    const std::shared_ptr<WebView>& myWebView() const { return myWebView_; }
    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    float myHeight() const { return myHeight_; }
    bool isWebViewDidFinishLoad() const { return isWebViewDidFinishLoad_; }
    std::shared_ptr<HomeZtCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeZtCellDelegate> d) { delegate_ = std::move(d); }
    std::int64_t fromeType() const { return fromeType_; }
    void setFromeType(std::int64_t v) { fromeType_ = v; }

private:
    void dropBlock();

    std::shared_ptr<WebView> myWebView_;
    std::shared_ptr<View> bottomView_;
    float myHeight_ = 0;
    bool isWebViewDidFinishLoad_ = false;
    std::weak_ptr<HomeZtCellDelegate> delegate_;
    std::int64_t fromeType_ = 0;
};

}  // namespace norvi

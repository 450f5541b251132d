#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"

namespace norvi {

class ImageView;
class Label;
class View;
class Youhui;

// What the coupon detail's description and use-notice rows share: on a grey ground, a white panel with an
// icon, a title and a hairline over a web view that shows one HTML text of the coupon. When its page has
// loaded, the row gives the web view the page's height and grows the panel to it; the table's row height is
// the screen's business (it measures the texts itself). The twins say only which text, title and icon they
// show and how much the panel adds to the page.
class YouhuiHtmlCellBase : public TableViewCell, public WebViewDelegate {
public:
    static constexpr double kPanelTop = 10;
    static constexpr double kPageTop = 40;
    // What setContent answers: the row's height before its page has loaded.
    static constexpr double kRowHeight = 50;

    // Loads the row's text of the coupon (section and row as the table gives them) and answers kRowHeight.
    double setContent(const Youhui& youhui, int section, int row);

    void webViewDidFinishLoad(WebView& webView) override;

    const std::shared_ptr<View>& panelView() const { return panelView_; }
    const std::shared_ptr<ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<WebView>& webView() const { return webView_; }

protected:
    YouhuiHtmlCellBase(Style style, std::string reuseIdentifier, const std::string& title, const std::string& icon);

    // The coupon's text this row shows.
    virtual const std::optional<std::string>& html(const Youhui& youhui) const = 0;
    // The panel's height over the page's.
    virtual double panelExtra() const = 0;

private:
    std::shared_ptr<View> panelView_;
    std::shared_ptr<ImageView> iconView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<WebView> webView_;
};

}  // namespace norvi

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/WebView.h"

namespace norvi {

class View;

// The coupon detail's two HTML texts measured off screen: each text loads into its own measuring web view,
// kept behind the screen's table, and when its page has loaded the page's height (as the HTML rows measure
// it) becomes that text's height. Every call of measure() measures its texts again, so the heights always
// belong to the last texts given; an empty or missing text is 0 high at once. The owner hears of every
// measured height, and whether nothing is being measured any more.
class YouhuiHtmlMeasure : public WebViewDelegate, public std::enable_shared_from_this<YouhuiHtmlMeasure> {
public:
    enum Text { kDescription = 0, kNotice = 1 };
    static constexpr double kViewHeight = 10;

    // `onMeasured(done)`: a height was measured; done when no text is being measured any more.
    static std::shared_ptr<YouhuiHtmlMeasure> make(std::function<void(bool done)> onMeasured);
    ~YouhuiHtmlMeasure() override;

    // Puts both measuring views behind everything else of the view, as wide as it.
    void placeBehind(View& view);
    // Measures both texts again. Answers whether a page is being loaded for it (false: both heights are
    // known now, and onMeasured is not called).
    bool measure(const std::optional<std::string>& description, const std::optional<std::string>& notice);
    bool isMeasuring() const { return pending_[kDescription] || pending_[kNotice]; }
    // The last measured height of the text (0 until measured).
    double height(Text text) const { return heights_[text]; }
    const std::shared_ptr<WebView>& webView(Text text) const { return views_[text]; }

    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoad(WebView& webView, const WebError& error) override;

private:
    explicit YouhuiHtmlMeasure(std::function<void(bool)> onMeasured);
    // The text whose measuring view this is, or -1.
    int textOf(const WebView& webView) const;
    void measured(int text, double height);

    std::function<void(bool)> onMeasured_;
    std::array<std::shared_ptr<WebView>, 2> views_;
    std::array<double, 2> heights_{0, 0};
    std::array<bool, 2> pending_{false, false};
};

}  // namespace norvi

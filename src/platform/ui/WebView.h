#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace norvi {

class ScrollView;
class WebView;

// Why a load was asked for, as the page engine tells its delegate.
enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// What a web view shows: nothing yet, a page at an address, or an HTML text the client loaded with no
// base address.
struct WebDocument {
    enum class Kind { None, Address, HtmlText };
    Kind kind = Kind::None;
    std::string url;   // the address (Address), "" otherwise
    std::string html;  // the text (HtmlText), "" otherwise

    bool operator==(const WebDocument&) const = default;
};

// The question a load asks the delegate.
struct WebRequest {
    // The requested address as text; an HTML text loads "about:blank".
    std::string url;
    WebNavigationType navigationType = WebNavigationType::Other;
    bool isMainFrame = true;
    // The main document shown when the load was asked for: the page that asks. Kind None when nothing is
    // shown yet (the first load of a web view), HtmlText when the client's own HTML asks.
    WebDocument askingDocument;
};

struct WebError {
    int code = 0;
    std::string description;
};

// Error codes the stand-in reports.
inline constexpr int kWebErrorCancelled = -999;      // a load stopped or replaced by another main-frame load
inline constexpr int kWebErrorNotConnected = -1009;  // the default failure of an address set to fail

// What a web view tells its delegate; every operation is optional. All calls come on the main run loop.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked for every load: the client's own and every navigation of the page (links, forms, frames).
    virtual bool webViewShouldStartLoad(WebView&, const WebRequest&) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    // The page engine's own estimate of the load's progress (strictly between 0 and 1).
    virtual void webViewDidReceiveProgress(WebView&, double /*estimatedProgress*/) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoad(WebView&, const WebError&) {}
};

// A web view that fetches nothing. It keeps the shown document and its history, and a page stand-in that
// tests and the console drive: navigate() is what a person or a script in the page does; the client's
// loads (loadRequest, loadHTMLString, reload, goBack, goForward) ask the delegate the same way.
//
// A load the delegate allows runs on the run loop's clock, starting from the moment it is allowed:
//   at 0                     webViewDidStartLoad
//   at 1/3 and 2/3 of D      webViewDidReceiveProgress(0.3), then (0.7)
//   at D                     webViewDidFinishLoad, or webViewDidFailLoad when the address is set to fail
// with D = loadDuration() (0.2 s by default). Only a main-frame load that finishes changes the shown
// document and the history; a failed one leaves both as they were. A new main-frame load, and stopLoading(),
// end the loads in flight with webViewDidFailLoad(kWebErrorCancelled), posted.
class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;
    std::string className() const override { return "WebView"; }

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> d) { delegate_ = std::move(d); }
    // The scroll view that holds the page (fills the web view).
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    // --- What the client does -----------------------------------------------------------------------------
    // Each asks the delegate (type Other, main frame, asking document = the one shown) and, when allowed,
    // loads. reload() of nothing shown does nothing; it keeps the history entry.
    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html);
    void reload();
    void stopLoading();
    bool isLoading() const { return !loads_.empty(); }

    const WebDocument& document() const { return history_.empty() ? noDocument_ : history_[historyIndex_]; }
    // The shown address; "" for an HTML text or nothing.
    std::string currentURL() const { return document().url; }
    bool canGoBack() const { return !history_.empty() && historyIndex_ > 0; }
    bool canGoForward() const { return !history_.empty() && historyIndex_ + 1 < history_.size(); }
    // Load the previous / next history entry (type BackForward); nothing when there is none.
    void goBack();
    void goForward();
    const std::vector<WebDocument>& historyForTesting() const { return history_; }
    std::size_t historyIndexForTesting() const { return historyIndex_; }

    // Answered by the page stand-in: the answer set for this script text on this view, else the one set
    // for all web views, else "". Every script is recorded.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return evaluatedScripts_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool v) { scalesPageToFit_ = v; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool v) { opaque_ = v; }

    // --- The page stand-in ----------------------------------------------------------------------------------
    // The page (a link tap, a form, a script, a frame) asks to load an address. The asking document is the
    // main document shown now. Returns whether the delegate allowed the load.
    bool navigate(const std::string& url, WebNavigationType type = WebNavigationType::LinkClicked,
                  bool isMainFrame = true);
    void setScriptAnswer(const std::string& script, const std::string& answer) { scriptAnswers_[script] = answer; }
    // Loads of this address (exact text) fail with the code.
    void setAddressFails(const std::string& url, int code = kWebErrorNotConnected) { failing_[url] = code; }
    double loadDuration() const { return loadDuration_; }
    void setLoadDuration(double seconds) { loadDuration_ = seconds > 0 ? seconds : 0; }
    // Every request the delegate was asked about, allowed or not, in order.
    const std::vector<WebRequest>& askedRequestsForTesting() const { return asked_; }

    // For all web views (the console and tests that cannot reach a view before it loads).
    static void setDefaultScriptAnswer(const std::string& script, const std::string& answer);
    static void setDefaultAddressFails(const std::string& url, int code = kWebErrorNotConnected);
    static void resetDefaultsForTesting();

    void setFrame(const Rect& frame) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    struct Load {
        std::uint64_t id = 0;
        WebRequest request;
        WebDocument target;
        // History entry to move to (back/forward), or -1 for a new entry, or -2 to keep the entry (reload).
        long historyTarget = -1;
        std::vector<RunLoop::TaskId> tasks;
    };

    void setUp();
    bool ask(const WebRequest& request);
    bool startLoad(WebRequest request, WebDocument target, long historyTarget);
    void runStep(std::uint64_t loadId, int step);
    void finishLoad(std::uint64_t loadId);
    void cancelLoads();
    int failureCodeFor(const std::string& url) const;

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::vector<WebDocument> history_;
    std::size_t historyIndex_ = 0;
    WebDocument noDocument_;
    std::vector<Load> loads_;
    std::uint64_t nextLoadId_ = 1;
    std::vector<std::string> evaluatedScripts_;
    std::map<std::string, std::string> scriptAnswers_;
    std::map<std::string, int> failing_;
    std::vector<WebRequest> asked_;
    double loadDuration_ = 0.2;
    bool scalesPageToFit_ = false;
    bool opaque_ = true;
};

const char* webNavigationTypeName(WebNavigationType type);

}  // namespace norvi

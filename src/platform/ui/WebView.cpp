#include "platform/ui/WebView.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace norvi {

namespace {

// The request address used whenever the target is HTML text rather than an address.
constexpr const char* kBlankAddress = "about:blank";

// Process-wide fallbacks, consulted only after a view's own maps. resetDefaultsForTesting replaces
// the whole struct.
struct Defaults {
    std::map<std::string, std::string> scriptAnswers;
    std::map<std::string, int> failing;
};

Defaults& defaults() {
    static Defaults d;
    return d;
}

}  // namespace

const char* webNavigationTypeName(WebNavigationType type) {
    switch (type) {
        case WebNavigationType::LinkClicked:
            return "link";
        case WebNavigationType::FormSubmitted:
            return "form";
        case WebNavigationType::BackForward:
            return "backForward";
        case WebNavigationType::Reload:
            return "reload";
        case WebNavigationType::FormResubmitted:
            return "formResubmitted";
        case WebNavigationType::Other:
            return "other";
    }
    return "other";
}

WebView::WebView() : View(Rect(0, 0, 320, 480)) { setUp(); }

WebView::WebView(const Rect& frame) : View(frame) { setUp(); }

// Cancels the pending steps of every load in flight. Unlike cancelLoads, it posts no cancellation
// failure.
WebView::~WebView() {
    for (auto& load : loads_) {
        for (auto task : load.tasks) RunLoop::main().cancel(task);
    }
}

void WebView::setUp() {
    // The scroll view fills the bounds, and setFrame keeps it that way.
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, frame().size.width, frame().size.height));
    scrollView_->setDescribedByParent(true);
    addSubview(scrollView_);
}

void WebView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    if (scrollView_) scrollView_->setFrame(Rect(0, 0, frame.size.width, frame.size.height));
}

// --- The client's loads ------------------------------------------------------------------------------------

void WebView::loadRequest(const std::string& url) {
    // The asking document is the one shown now, captured before this load can change anything.
    WebRequest request{url, WebNavigationType::Other, true, document()};
    startLoad(std::move(request), WebDocument{WebDocument::Kind::Address, url, ""}, -1);
}

void WebView::loadHTMLString(const std::string& html) {
    WebRequest request{kBlankAddress, WebNavigationType::Other, true, document()};
    startLoad(std::move(request), WebDocument{WebDocument::Kind::HtmlText, "", html}, -1);
}

void WebView::reload() {
    const WebDocument shown = document();
    if (shown.kind == WebDocument::Kind::None) return;
    WebRequest request{shown.kind == WebDocument::Kind::Address ? shown.url : kBlankAddress, WebNavigationType::Other,
                       true, shown};
    // historyTarget -2 makes finishLoad overwrite the current entry instead of adding one. The
    // target is the shown document itself, so an HTML text reloads its own text.
    startLoad(std::move(request), shown, -2);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    // target refers into history_, but startLoad takes its document by value, so the copy is made
    // before the delegate runs.
    const WebDocument& target = history_[historyIndex_ - 1];
    WebRequest request{target.kind == WebDocument::Kind::Address ? target.url : kBlankAddress,
                       WebNavigationType::BackForward, true, document()};
    // Passing the index makes finishLoad only move historyIndex_; the entries stay as they are.
    startLoad(std::move(request), target, static_cast<long>(historyIndex_ - 1));
}

void WebView::goForward() {
    if (!canGoForward()) return;
    const WebDocument& target = history_[historyIndex_ + 1];
    WebRequest request{target.kind == WebDocument::Kind::Address ? target.url : kBlankAddress,
                       WebNavigationType::BackForward, true, document()};
    startLoad(std::move(request), target, static_cast<long>(historyIndex_ + 1));
}

void WebView::stopLoading() { cancelLoads(); }

// --- The page stand-in ---------------------------------------------------------------------------------------

bool WebView::navigate(const std::string& url, WebNavigationType type, bool isMainFrame) {
    // Unlike the client's loads, the type and the frame come from the caller. A non-main-frame
    // load neither cancels other loads nor touches the history.
    WebRequest request{url, type, isMainFrame, document()};
    return startLoad(std::move(request), WebDocument{WebDocument::Kind::Address, url, ""}, -1);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // Recorded before the lookup, so scripts with no answer are logged too.
    evaluatedScripts_.push_back(script);
    if (auto it = scriptAnswers_.find(script); it != scriptAnswers_.end()) return it->second;
    auto& shared = defaults().scriptAnswers;
    if (auto it = shared.find(script); it != shared.end()) return it->second;
    return "";
}

void WebView::setDefaultScriptAnswer(const std::string& script, const std::string& answer) {
    defaults().scriptAnswers[script] = answer;
}

void WebView::setDefaultAddressFails(const std::string& url, int code) { defaults().failing[url] = code; }

void WebView::resetDefaultsForTesting() { defaults() = Defaults{}; }

// Per-view codes win over the defaults. A result of 0 means the address loads.
int WebView::failureCodeFor(const std::string& url) const {
    if (auto it = failing_.find(url); it != failing_.end()) return it->second;
    if (auto it = defaults().failing.find(url); it != defaults().failing.end()) return it->second;
    return 0;
}

// --- Loading ---------------------------------------------------------------------------------------------------

bool WebView::ask(const WebRequest& request) {
    // Recorded even when the delegate refuses. With no delegate, the load is allowed.
    asked_.push_back(request);
    auto d = delegate();
    return !d || d->webViewShouldStartLoad(*this, request);
}

bool WebView::startLoad(WebRequest request, WebDocument target, long historyTarget) {
    // The delegate may drop the last reference to this view while it decides.
    auto self = std::static_pointer_cast<WebView>(weak_from_this().lock());
    if (!ask(request)) return false;
    // Only a main-frame load replaces the loads in flight; frame loads run alongside them.
    if (request.isMainFrame) cancelLoads();

    Load load;
    load.id = nextLoadId_++;
    load.request = std::move(request);
    load.target = std::move(target);
    load.historyTarget = historyTarget;
    const std::uint64_t id = load.id;
    std::weak_ptr<WebView> weak = self;
    // With the default 0.2 s, the steps fall at 0, about 0.067, about 0.133 and 0.2 s from now.
    const double steps[] = {0.0, loadDuration_ / 3, loadDuration_ * 2 / 3, loadDuration_};
    for (int step = 0; step < 4; ++step) {
        load.tasks.push_back(RunLoop::main().schedule(steps[step], [weak, id, step] {
            if (auto view = weak.lock()) view->runStep(id, step);
        }));
    }
    loads_.push_back(std::move(load));
    return true;
}

void WebView::runStep(std::uint64_t loadId, int step) {
    auto it = std::find_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.id == loadId; });
    // A step of a load already finished or cancelled finds no entry and does nothing.
    if (it == loads_.end()) return;
    // Keeps the view alive while the delegate calls below run.
    auto self = std::static_pointer_cast<WebView>(weak_from_this().lock());
    auto d = delegate();
    switch (step) {
        case 0:
            if (d) d->webViewDidStartLoad(*this);
            break;
        case 1:
            if (d) d->webViewDidReceiveProgress(*this, 0.3);
            break;
        case 2:
            if (d) d->webViewDidReceiveProgress(*this, 0.7);
            break;
        default:
            finishLoad(loadId);
            break;
    }
}

void WebView::finishLoad(std::uint64_t loadId) {
    auto it = std::find_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.id == loadId; });
    if (it == loads_.end()) return;
    // The load is removed before the delegate hears of it. When it was the only load, isLoading()
    // is already false inside the finish or fail call.
    Load load = std::move(*it);
    loads_.erase(it);
    // HTML-text loads never fail.
    const int failure = load.target.kind == WebDocument::Kind::Address ? failureCodeFor(load.target.url) : 0;
    if (failure != 0) {
        if (auto d = delegate()) d->webViewDidFailLoad(*this, WebError{failure, "could not load " + load.request.url});
        return;
    }
    if (load.request.isMainFrame) {
        // Back/forward moves the index only. An index no longer inside the history falls through
        // to the new-entry branch.
        if (load.historyTarget >= 0 && static_cast<std::size_t>(load.historyTarget) < history_.size()) {
            historyIndex_ = static_cast<std::size_t>(load.historyTarget);
        } else if (load.historyTarget == -2 && !history_.empty()) {
            history_[historyIndex_] = load.target;
        } else {
            if (!history_.empty()) history_.resize(historyIndex_ + 1);
            history_.push_back(load.target);
            historyIndex_ = history_.size() - 1;
        }
    }
    // Finished frame loads also reach this call, with the shown document unchanged.
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::cancelLoads() {
    if (loads_.empty()) return;
    // Moved out first, so loads_ is already empty for anything that runs before the posted
    // failures arrive.
    std::vector<Load> ended = std::move(loads_);
    loads_.clear();
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(weak_from_this().lock());
    for (auto& load : ended) {
        // A load that never reported its start ends silently, as a page that was never asked for.
        const bool started = !RunLoop::main().isScheduled(load.tasks.front());
        for (auto task : load.tasks) RunLoop::main().cancel(task);
        if (!started) continue;
        std::string url = load.request.url;
        // Posted, so each failure reaches the delegate after the current call returns. A view
        // destroyed by then reports nothing.
        RunLoop::main().post([weak, url] {
            auto view = weak.lock();
            if (!view) return;
            if (auto d = view->delegate())
                d->webViewDidFailLoad(*view, WebError{kWebErrorCancelled, "cancelled " + url});
        });
    }
}

// Adds the shown address, or the size of the HTML text, and a loading flag, then the base view's
// parts.
void WebView::describeState(std::vector<std::string>& parts) const {
    const WebDocument& shown = document();
    if (shown.kind == WebDocument::Kind::Address) parts.push_back("url=" + shown.url);
    if (shown.kind == WebDocument::Kind::HtmlText)
        parts.push_back("html=" + std::to_string(shown.html.size()) + " bytes");
    if (isLoading()) parts.push_back("loading");
    View::describeState(parts);
}

}  // namespace norvi

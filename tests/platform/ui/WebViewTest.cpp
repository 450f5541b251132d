/*
 * Drives a WebView on the main run loop's manual clock and checks, through a delegate that logs
 * each callback, the order of asking, starting, progress, finishing and failing. It also checks
 * when the shown address changes, how back, forward and reload use the history, and that a
 * progress tracker placed between the view and the logger reports each load from 0 to 1. Each test
 * resets the run loop and the view defaults before and after it, so timers and script answers from
 * one case don't reach the next. Time moves only when a test advances the clock.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgress.h"

namespace norvi {
namespace {

// Records every call and refuses addresses containing "block".
class PageLog : public WebViewDelegate, public WebViewProgressDelegate {
public:
    // One entry per delegate callback, in call order, so a test can compare the whole sequence at
    // once.
    std::vector<std::string> calls;
    // Every request passed to webViewShouldStartLoad, kept whole so tests can read askingDocument
    // and isMainFrame.
    std::vector<WebRequest> asked;
    std::vector<float> progress;
    bool webViewShouldStartLoad(WebView&, const WebRequest& r) override {
        asked.push_back(r);
        calls.push_back(std::string("ask ") + webNavigationTypeName(r.navigationType) + " " + r.url +
                        (r.isMainFrame ? "" : " frame"));
        // Returning false refuses the load, and a refused load then gets no start, progress,
        // finish or fail callback.
        return r.url.find("block") == std::string::npos;
    }
    void webViewDidStartLoad(WebView&) override { calls.push_back("start"); }
    void webViewDidReceiveProgress(WebView&, double p) override { calls.push_back("progress " + formatNumber(p)); }
    void webViewDidFinishLoad(WebView&) override { calls.push_back("finish"); }
    void webViewDidFailLoad(WebView&, const WebError& e) override { calls.push_back("fail " + std::to_string(e.code)); }
    void webViewProgressDidUpdate(WebViewProgress&, float p) override { progress.push_back(p); }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run loop is reset and given a manual clock before the view is made, so anything the
        // view schedules waits until advanceBy moves time.
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        WebView::resetDefaultsForTesting();
        web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        log = std::make_shared<PageLog>();
        web->setDelegate(log);
    }
    void TearDown() override {
        // The view is released before the run loop is cleared, so no timer or default from this
        // case is left for the next.
        web.reset();
        RunLoop::main().resetForTesting();
        WebView::resetDefaultsForTesting();
    }
    // One second of manual time is more than any load here needs: the first test shows a load
    // finishing by 0.2 seconds.
    void settle() { RunLoop::main().advanceBy(1.0); }

    std::shared_ptr<WebView> web;
    std::shared_ptr<PageLog> log;
};

TEST_F(WebViewTest, ClientLoadRunsOnTheClockAndCommitsAtFinish) {
    web->loadRequest("http://shop.test/a");
    EXPECT_EQ(log->calls, std::vector<std::string>{"ask other http://shop.test/a"});
    // The first load of a fresh view has no shown document to ask from.
    EXPECT_EQ(log->asked[0].askingDocument.kind, WebDocument::Kind::None);
    EXPECT_TRUE(web->isLoading());
    // The ask came synchronously inside loadRequest, but start comes only when the clock runs,
    // even with zero elapsed time.
    RunLoop::main().advanceBy(0.0);
    EXPECT_EQ(log->calls.back(), "start");
    RunLoop::main().advanceBy(0.1);
    EXPECT_EQ(web->currentURL(), "");  // not shown before the load finishes
    // By 0.2 seconds the load has reported 0.3 and 0.7 and finished, and only then is the address
    // shown.
    RunLoop::main().advanceBy(0.1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"ask other http://shop.test/a", "start", "progress 0.3",
                                                    "progress 0.7", "finish"}));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->currentURL(), "http://shop.test/a");
    EXPECT_FALSE(web->canGoBack());
}

TEST_F(WebViewTest, AskingDocumentIsTheShownMainDocument) {
    web->loadHTMLString("<p>hi</p>");
    settle();
    // An HTML string load is asked as about:blank, and the document kept is the string itself.
    EXPECT_EQ(log->asked[0].url, "about:blank");
    EXPECT_EQ(web->document().kind, WebDocument::Kind::HtmlText);
    EXPECT_EQ(web->document().html, "<p>hi</p>");

    web->navigate("http://third.test/x", WebNavigationType::LinkClicked);
    settle();
    EXPECT_EQ(log->asked[1].askingDocument.kind, WebDocument::Kind::HtmlText);
    EXPECT_EQ(web->currentURL(), "http://third.test/x");

    // A frame of the third-party page asks: the asking document is that page; the frame changes nothing.
    EXPECT_TRUE(web->navigate("http://operator.test/App.app_detail", WebNavigationType::Other, false));
    settle();
    EXPECT_FALSE(log->asked[2].isMainFrame);
    EXPECT_EQ(log->asked[2].askingDocument.url, "http://third.test/x");
    EXPECT_EQ(web->currentURL(), "http://third.test/x");
    EXPECT_EQ(log->calls.back(), "finish");  // frames report their loads too
    // Only main-frame loads enter history, here the HTML page and the third-party page, so there
    // are two entries.
    EXPECT_EQ(web->historyForTesting().size(), 2u);
}

TEST_F(WebViewTest, RefusedLoadReportsNothingAndKeepsThePage) {
    web->loadRequest("http://shop.test/a");
    settle();
    log->calls.clear();
    // FormSubmitted shows as "form" in the ask line, and navigate returns false when the delegate
    // refuses.
    EXPECT_FALSE(web->navigate("http://shop.test/block", WebNavigationType::FormSubmitted));
    settle();
    // Only the ask is logged: no start, progress, finish or fail follows a refusal.
    EXPECT_EQ(log->calls, std::vector<std::string>{"ask form http://shop.test/block"});
    EXPECT_EQ(web->currentURL(), "http://shop.test/a");
}

TEST_F(WebViewTest, HistoryBackForwardAndReload) {
    for (const char* url : {"http://s.test/1", "http://s.test/2", "http://s.test/3"}) {
        // A navigate with no type is asked as a link click, as the "ask link" lines of the failure
        // test show.
        web->navigate(url);
        settle();
    }
    web->goBack();
    settle();
    EXPECT_EQ(log->asked.back().navigationType, WebNavigationType::BackForward);
    EXPECT_EQ(web->currentURL(), "http://s.test/2");
    EXPECT_TRUE(web->canGoForward());
    // Reload asks again with type Other for the current entry and keeps the forward entry.
    web->reload();
    settle();
    EXPECT_EQ(log->asked.back().navigationType, WebNavigationType::Other);
    EXPECT_EQ(log->asked.back().url, "http://s.test/2");
    EXPECT_EQ(web->currentURL(), "http://s.test/2");
    EXPECT_TRUE(web->canGoForward());
    // A new page drops the forward entries.
    web->navigate("http://s.test/4");
    settle();
    EXPECT_FALSE(web->canGoForward());
    // The history is now 1, 2 and 4, because the forward entry 3 was dropped.
    EXPECT_EQ(web->historyForTesting().size(), 3u);
    web->goBack();
    web->goBack();  // the first goBack is still loading: this one replaces it with the same target
    settle();
    // Both calls aimed at entry 2, so the view ends on s.test/2 and not s.test/1.
    EXPECT_EQ(web->currentURL(), "http://s.test/2");
}

TEST_F(WebViewTest, FailureKeepsThePageAndNewLoadCancelsTheOld) {
    web->loadRequest("http://s.test/1");
    settle();
    // Marks this address to fail with kWebErrorNotConnected instead of loading.
    web->setAddressFails("http://s.test/down");
    web->navigate("http://s.test/down");
    settle();
    EXPECT_EQ(log->calls.back(), "fail " + std::to_string(kWebErrorNotConnected));
    EXPECT_EQ(web->currentURL(), "http://s.test/1");

    log->calls.clear();
    web->navigate("http://s.test/slow");
    // The slow load has started and reported 0.3 when the fast one is asked, and the new ask ends
    // it with "fail -999" before the fast load starts.
    RunLoop::main().advanceBy(0.1);  // started, not finished
    web->navigate("http://s.test/fast");
    settle();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"ask link http://s.test/slow", "start", "progress 0.3",
                                                    "ask link http://s.test/fast", "fail -999", "start", "progress 0.3",
                                                    "progress 0.7", "finish"}));
    EXPECT_EQ(web->currentURL(), "http://s.test/fast");
    // The ended load leaves no timer behind.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnswered) {
    WebView::setDefaultScriptAnswer("document.body.offsetHeight;", "480");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.offsetHeight;"), "480");
    // A per-view answer overrides the default for the same script, unknown scripts answer empty,
    // and every evaluation is recorded whether or not it had an answer.
    web->setScriptAnswer("document.body.offsetHeight;", "120");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.offsetHeight;"), "120");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("anything()"), "");
    EXPECT_EQ(web->evaluatedScripts().size(), 3u);
}

TEST_F(WebViewTest, DestroyedViewLeavesNoWork) {
    web->loadRequest("http://s.test/1");
    // The view is destroyed while its start is still scheduled, so only the ask reaches the
    // delegate and no timer remains.
    web.reset();
    settle();
    EXPECT_TRUE(log->calls.size() == 1u);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(WebViewTest, ProgressTrackerForwardsAndReportsZeroToOne) {
    auto tracker = std::make_shared<WebViewProgress>();
    // The tracker sits between the view and the logger, passing the delegate calls on to log and
    // reporting its own 0-to-1 values to log as well.
    tracker->setWebViewProxyDelegate(log);
    tracker->setProgressDelegate(log);
    web->setDelegate(tracker);

    web->loadRequest("http://s.test/1");
    settle();
    // The tracker starts at 0, passes on the view's 0.3 and 0.7, and ends at 1.
    EXPECT_EQ(log->progress, (std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f}));
    EXPECT_EQ(log->calls.back(), "finish");

    // A refused load (the forward delegate says no) reports nothing.
    log->progress.clear();
    EXPECT_FALSE(web->navigate("http://s.test/block"));
    settle();
    EXPECT_TRUE(log->progress.empty());

    // A failure ends at 1; a page and a frame loading together end once.
    web->setAddressFails("http://s.test/down");
    web->navigate("http://s.test/down");
    settle();
    EXPECT_EQ(log->progress, (std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f}));
    log->progress.clear();
    web->navigate("http://s.test/2");
    RunLoop::main().advanceBy(0.1);
    // A frame load that starts while the main load runs adds no second run, so there is one
    // sequence ending at 1.
    web->navigate("http://ads.test/frame", WebNavigationType::Other, false);
    settle();
    EXPECT_EQ(log->progress, (std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f}));
}

}  // namespace
}  // namespace norvi

/*
 * Drives the QR scanner screen end to end, using the shared test camera, a QR picture generator
 * and a test server that answers the code lookup. Each test first registers a reply with answer,
 * pushes a scanner with open and shows it a code with scan. It then checks what happened at once
 * (camera and sweep stopped, a question, a result screen) before calling waitForReply, and checks
 * what the reply did afterwards (a pushed screen, a delegate call, a retry alert). The server
 * handlers wait on a gate made of a mutex, a condition variable and a flag. scan closes the gate
 * and release opens it, so a reply can only arrive after the test has looked at the immediate
 * effects. SetUp and TearDown both reset the shared camera, so no test inherits its state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/NorviMessage.h"
#include "deals/GoodsDetailController.h"
#include "home/MyWebViewController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ScannerCamera.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"
#include "support/UiQuery.h"
#include "widgets/MyZBarController.h"
#include "widgets/QRCodeGenerator.h"
#include "widgets/ZbarResoultController.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// question() uses this message to tell the scanner's question apart from any other alert that may
// be on top.
constexpr const char* kNotACode = "这不是一个有效的密码,是否继续扫描!";

// The merchant road's delegate. It keeps every reply passed to autoOrder, so a test can count how
// many orders were started and read their fields.
class RecordingZBarDelegate : public MyZBarDelegate {
public:
    void autoOrder(const json& reply) override { replies.push_back(reply); }
    std::vector<json> replies;
};

class ScannerTest : public AppFixture {
protected:
    // A plain root controller is pushed before every test. The scanner therefore always sits at
    // index 1, and popping to the root removes it.
    void SetUp() override {
        AppFixture::SetUp();
        ScannerCamera::shared().resetForTesting();
        useServer(server.domain());
        nav = showInNavigation(std::make_shared<ViewController>());
    }
    void TearDown() override {
        // The gate is opened before the base teardown. A handler still waiting on it would
        // otherwise hold a server thread for up to five seconds.
        release();
        AppFixture::TearDown();
        ScannerCamera::shared().resetForTesting();
    }

    // Answers the lookup with the reply once the test lets it go (release), so that what a scan does at
    // once is seen before the reply can arrive.
    void answer(const std::string& ctl, const std::string& act, const json& reply) {
        // The handler runs on a server thread. It waits at most five seconds for the gate and then
        // answers anyway, so a test that forgets to release is slowed down but never hangs.
        server.on(ctl, act, [this, reply](const json&, const RecordedRequest&) {
            std::unique_lock lock(gateMutex);
            gateCv.wait_for(lock, std::chrono::seconds(5), [this] { return gateOpen; });
            return reply;
        });
    }
    // The flag is set under the lock and the notify comes after, so a handler that checks the
    // predicate cannot miss the opening.
    void release() {
        {
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gateCv.notify_all();
    }

    // The delegate is only set on the merchant road. A delegate passed with merchantRoad false is
    // dropped. The push is not animated, so the scanner is on top, with its camera started, when
    // open returns.
    std::shared_ptr<MyZBarController> open(bool merchantRoad = false, std::weak_ptr<MyZBarDelegate> delegate = {}) {
        auto scanner = std::make_shared<MyZBarController>();
        if (merchantRoad) {
            scanner->setIsMerchantList2(true);
            scanner->setDelegate(std::move(delegate));
        }
        nav->pushViewController(scanner, false);
        return scanner;
    }
    // Holds a picture of the code drawn by the QR generator in front of the camera, and lets the reader
    // tell the scanner what it read.
    void scan(const std::string& text) {
        {
            // The gate is closed before the picture reaches the camera, so the lookup that the
            // scan starts cannot be answered until waitForReply.
            std::lock_guard lock(gateMutex);
            gateOpen = false;
        }
        auto picture = QRCodeGenerator::qrImageForString(text, 270);
        ASSERT_TRUE(picture);
        // Exactly one symbol read means the camera was running and the crop held the code.
        // Draining the main loop then runs the work the reader posted, so the scanner has already
        // reacted when scan returns.
        auto symbols = ScannerCamera::shared().deliverPictureInCrop(*picture);
        ASSERT_EQ(symbols.size(), 1u) << "the camera does not run or read nothing";
        RunLoop::main().drainPosted();
    }
    // Until the lookup's reply (or its failure) has been handled.
    void waitForReply(const std::shared_ptr<MyZBarController>& scanner) {
        // Once the gate is open, the test runs the loop until the scanner's view has no progress
        // overlay; the test takes that as the reply, or its failure, having been handled.
        release();
        runUntil([&] { return !ProgressHUD::HUDForView(scanner->view()); });
        advance(1);  // the overlay's fade
    }
    std::shared_ptr<ViewController> topScreen() const { return nav->topViewController(); }
    // Returns null both when there is no alert and when the top alert carries any other message.
    static std::shared_ptr<AlertView> question() {
        auto alert = AlertView::topAlert();
        return alert && alert->message() == kNotACode ? alert : nullptr;
    }
    // Returns -1 when no button has the title.
    static int buttonIndex(AlertView& alert, const std::string& title) {
        for (int i = 0; i < alert.numberOfButtons(); ++i)
            if (alert.buttonTitleAtIndex(i) == title) return i;
        return -1;
    }
    static bool cameraRuns() { return ScannerCamera::shared().isRunning(); }

    std::shared_ptr<NavigationController> nav;
    std::mutex gateMutex;
    std::condition_variable gateCv;
    // The gate starts open, so a handler registered before any scan answers at once.
    bool gateOpen = true;
    // Declared after the gate its handlers wait on, so that it stops (and its handler threads end) first.
    TestServer server;
};

// Two screen sizes, with S the viewfinder side and A its top. The viewfinder keeps a 50-point
// margin on each side: 50 + 220 + 50 = 320 and 50 + 275 + 50 = 375.
TEST_F(ScannerTest, LayoutCropSweepAndTorch) {
    struct Case {
        double W, H, S, A;
        int resetTick;  // the tick on which the line reaches the viewfinder's bottom and starts again
    };
    for (const Case& c : {Case{320, 568, 220, 142, 110}, Case{375, 667, 275, 164, 138}}) {
        SCOPED_TRACE(c.W);
        Screen::main().setForTesting(Size(c.W, c.H));
        auto scanner = open();
        const double W = c.W, H = c.H, S = c.S, A = c.A;
        EXPECT_EQ(scanner->navigationItem().title(), "扫描二维码");
        EXPECT_EQ(scanner->readerView()->frame(), Rect(0, 0, W, H));
        EXPECT_EQ(scanner->imagefr()->frame(), Rect(50, A, S, S));
        EXPECT_EQ(scanner->imagefr()->image()->name(), "scan_border");
        EXPECT_EQ(scanner->readLine()->frame(), Rect(2, 0, S - 4, 0.3));
        EXPECT_EQ(scanner->readLine()->backgroundColor(), Color(1, 0, 0, 1));
        EXPECT_EQ(scanner->top()->frame(), Rect(0, 0, W, A));
        EXPECT_EQ(scanner->left()->frame(), Rect(0, A, 50, H - A));
        EXPECT_EQ(scanner->right()->frame(), Rect(W - 50, A, 50, H - A));
        EXPECT_EQ(scanner->bottom()->frame(), Rect(50, A + S, S, H - A - S + 300));
        EXPECT_EQ(scanner->torchButton()->frame(), Rect(W - 80, A - 40, 30, 40));
        EXPECT_EQ(scanner->torchButton()->superview(), scanner->top());
        EXPECT_TRUE(findLabel(scanner->bottom(), "将二维码放入取景框中，即可自动扫描"));

        // The viewfinder grown by 20 points, turned into the camera's axes.
        const Rect crop = ScannerCamera::shared().scanCrop();
        // The camera's axes are swapped: x comes from vertical positions and y from horizontal
        // ones. The last two fields hold far edges, not extents. At 320×568: (142−20)/568 ≈
        // 0.2148, 1−290/320 = 0.09375, 382/568 ≈ 0.6725, and 1−30/320 = 0.90625.
        EXPECT_EQ(crop, Rect((A - 20) / H, 1 - (S + 70) / W, (A + S + 20) / H, 1 - 30 / W));
        if (W == 320) {
            EXPECT_NEAR(crop.origin.x, 0.2148, 5e-5);
            EXPECT_NEAR(crop.origin.y, 0.0938, 5e-5);
            EXPECT_NEAR(crop.size.width, 0.6725, 5e-5);
            EXPECT_NEAR(crop.size.height, 0.9063, 5e-5);
        }
        EXPECT_TRUE(cameraRuns());

        // The sweep line: 2 points every 0.03 s, back at the top after reaching the viewfinder's side.
        advance(0.001);
        // The line moves down 2 points per tick. At 320, tick 110 puts it at y 220, which is S,
        // the viewfinder's bottom. At 375, tick 138 gives 276, the first y past 275. On the
        // following tick it is back at y 2. W − 104 is S − 4 for both sizes, for example 320 − 104
        // = 216.
        for (int tick = 1; tick <= c.resetTick + 1; ++tick) {
            advance(0.03);
            const int expected = tick == c.resetTick + 1 ? 1 : tick;
            // Only the first two ticks and the last three, where the wrap happens, are checked.
            if (tick >= c.resetTick - 1 || tick <= 2) {
                EXPECT_EQ(scanner->readLine()->frame(), Rect(2, 2.0 * expected, W - 104, 0.3)) << tick;
            }
        }
        // After the wrap the counter has started again and holds 1, matching the line's y of 2
        // points.
        EXPECT_EQ(scanner->num(), 1);

        // The torch toggles.
        EXPECT_TRUE(tapButton(scanner->view(), "开启"));
        EXPECT_TRUE(scanner->isOpen());
        EXPECT_EQ(ScannerCamera::shared().torchMode(), ScannerCamera::TorchMode::On);
        EXPECT_TRUE(tapButton(scanner->view(), "关闭"));
        EXPECT_EQ(ScannerCamera::shared().torchMode(), ScannerCamera::TorchMode::Off);

        // After the pop, no timer is left on the main loop, so the sweep's timer ended together
        // with the screen.
        nav->popViewControllerAnimated(false);
        EXPECT_FALSE(cameraRuns());
        EXPECT_FALSE(scanner->isSweepRunning());
        EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u) << "the sweep outlived its screen";
    }
}

// Covering the scanner with another screen stops the camera and the sweep and releases the reader
// view. Coming back rebuilds them, with the torch off. A memory warning while the scanner is shown
// releases the reader and the viewfinder frame and stops the camera.
TEST_F(ScannerTest, AppearingAgainRebuildsTheLayerAndMemoryWarningLetsTheReaderGo) {
    auto scanner = open();
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(cameraRuns());
    EXPECT_FALSE(scanner->isSweepRunning());
    EXPECT_FALSE(scanner->readerView());
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(cameraRuns());
    EXPECT_TRUE(scanner->isSweepRunning());
    EXPECT_FALSE(scanner->isOpen());

    Application::shared().receiveMemoryWarning();
    EXPECT_FALSE(cameraRuns()) << "a reader let go of must not keep the camera running";
    EXPECT_FALSE(scanner->isSweepRunning());
    EXPECT_FALSE(scanner->readerView());
    EXPECT_FALSE(scanner->imagefr());
}

// Each case gives a scanned text, the server's reply and a check of the screen that was pushed,
// which is null when the scanner stays on top. The reply's "type" picks the screen: 26 a merchant,
// 21 goods, 0 a web page, and 99 nothing.
TEST_F(ScannerTest, GeneralRoadReplies) {
    struct Case {
        std::string text;
        json reply;
        std::function<void(const std::shared_ptr<ViewController>&)> check;  // the screen pushed, or nothing
    };
    // The expected web content for the case whose text contains markup. HTML's special characters
    // become entities and the newline becomes a break tag.
    const std::string escapedText = "&lt;b onclick=&quot;x()&quot;&gt;hi&lt;/b&gt; &amp; &#39;y&#39;<br>next";
    const Case cases[] = {
        {"https://shop.test/q?id=1",
         {{"status", 1}, {"type", 26}, {"params", {{"data_id", 12}}}},
         [](const std::shared_ptr<ViewController>& s) {
             auto merchant = std::dynamic_pointer_cast<MerchantDetailsController>(s);
             ASSERT_TRUE(merchant);
             EXPECT_EQ(merchant->merchantId(), 12);
         }},
        // Any status but 0 is a link record, whose ids stand under "params".
        {"ABC-123",
         {{"status", 2}, {"type", 21}, {"params", {{"data_id", 88}}}, {"data", {{"data_id", 5}}}},
         [](const std::shared_ptr<ViewController>& s) {
             // The goods id is read from params (88), not from data (5), and is kept as a string.
             auto goods = std::dynamic_pointer_cast<GoodsDetailController>(s);
             ASSERT_TRUE(goods);
             EXPECT_EQ(goods->goodId(), "88");
         }},
        // A web link opens the scanned address itself.
        {"https://shop.test/page",
         {{"status", 1}, {"type", 0}, {"name", "活动"}, {"data", {{"url", "http://other"}}}},
         [](const std::shared_ptr<ViewController>& s) {
             auto web = std::dynamic_pointer_cast<MyWebViewController>(s);
             ASSERT_TRUE(web);
             EXPECT_EQ(web->url(), "https://shop.test/page");
             EXPECT_EQ(web->titleStr(), "活动");
         }},
        {"ABC-123", {{"status", 1}, {"type", 99}}, [](const std::shared_ptr<ViewController>& s) { EXPECT_FALSE(s); }},
        // A web link for a text that is no address shows the text instead of loading it.
        {"javascript:alert(1)",
         {{"status", 1}, {"type", 0}, {"name", "活动"}},
         [](const std::shared_ptr<ViewController>& s) {
             auto web = std::dynamic_pointer_cast<MyWebViewController>(s);
             ASSERT_TRUE(web);
             EXPECT_FALSE(web->url());
             EXPECT_EQ(web->content(), "javascript:alert(1)");
             EXPECT_EQ(web->titleStr(), "扫描结果");
         }},
        // A code the server does not know: an address is opened, anything else shown as its text.
        {"https://shop.test/unknown",
         {{"status", 0}},
         [](const std::shared_ptr<ViewController>& s) {
             auto web = std::dynamic_pointer_cast<MyWebViewController>(s);
             ASSERT_TRUE(web);
             EXPECT_EQ(web->url(), "https://shop.test/unknown");
             EXPECT_FALSE(web->content());
             EXPECT_EQ(web->titleStr(), "扫描结果");
         }},
        {"<b onclick=\"x()\">hi</b> & 'y'\nnext",
         {{"status", 0}},
         [&](const std::shared_ptr<ViewController>& s) {
             auto web = std::dynamic_pointer_cast<MyWebViewController>(s);
             ASSERT_TRUE(web);
             EXPECT_FALSE(web->url());
             EXPECT_EQ(web->content(), escapedText) << "the code's text must not be rendered as markup";
             EXPECT_EQ(web->titleStr(), "扫描结果");
         }},
    };
    // Each case registers a fresh handler and opens a fresh scanner. Popping to the root at the
    // end leaves the next case at index 1 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        answer("mobile_qrcode", "*", c.reply);
        auto scanner = open();
        scan(c.text);
        // These are the effects before any reply: the text is kept, the camera and the sweep stop,
        // and a non-numeric text gets the question.
        EXPECT_EQ(scanner->qrcodeStr(), c.text);
        EXPECT_FALSE(cameraRuns());
        EXPECT_FALSE(scanner->isSweepRunning());
        ASSERT_TRUE(question()) << "a code that is not a number gets the question at once";
        waitForReply(scanner);
        // The lookup carries the scanned text as pc_url.
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "mobile_qrcode");
        EXPECT_EQ(sent.value("pc_url", ""), c.text);
        // The reply counts as having pushed a screen exactly when the scanner is no longer on top.
        const bool pushed = topScreen() != scanner;
        c.check(pushed ? topScreen() : nullptr);
        // A screen opened by the reply closes the question; without one it stays for the user.
        EXPECT_EQ(static_cast<bool>(question()), !pushed);
        // Clearing the alerts stops the next case's question() from finding a leftover alert.
        AlertView::dismissAllForTesting();
        nav->popToRootViewControllerAnimated(false);
    }
}

// A numeric code gets the result screen at once, with no question. The reply's merchant screen
// then opens over it, giving a stack of root, scanner, result and merchant, which is four.
TEST_F(ScannerTest, NumericCodeShowsItsTextAtOnceAndTheLookupOpensOverIt) {
    answer("mobile_qrcode", "*", {{"status", 1}, {"type", 26}, {"params", {{"data_id", 7}}}});
    auto scanner = open();
    scan("12345678");
    auto result = std::dynamic_pointer_cast<ZbarResoultController>(topScreen());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->navigationItem().title(), "扫描结果");
    EXPECT_EQ(result->resoultText()->text(), "12345678");
    EXPECT_FALSE(AlertView::topAlert());
    waitForReply(scanner);
    ASSERT_EQ(nav->viewControllers().size(), 4u);
    EXPECT_EQ(nav->viewControllers()[2], result);
    auto merchant = std::dynamic_pointer_cast<MerchantDetailsController>(topScreen());
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->merchantId(), 7);

    // Seven digits are no valid code.
    nav->popToViewController(scanner, false);
    scan("1234567");
    EXPECT_TRUE(question());
    waitForReply(scanner);
}

// The question's buttons act only while the scanner is on top, and a reply that arrives late
// respects what the user chose.
TEST_F(ScannerTest, QuestionAnswersActOnlyOnTheScannerOnTop) {
    // "确定" scans again; a reply without a screen then changes nothing.
    answer("mobile_qrcode", "*", {{"status", 1}, {"type", 99}});
    auto scanner = open();
    scan("ABC");
    auto ask = question();
    ASSERT_TRUE(ask);
    // Tapping "确定" restarts both the camera and the sweep before the reply arrives.
    ask->tapButton(buttonIndex(*ask, "确定"));
    EXPECT_TRUE(cameraRuns());
    EXPECT_TRUE(scanner->isSweepRunning());
    waitForReply(scanner);
    EXPECT_EQ(topScreen(), scanner);

    // "取消" before the reply leaves the scanner; the late reply opens nothing.
    answer("mobile_qrcode", "*", {{"status", 1}, {"type", 26}, {"params", {{"data_id", 3}}}});
    scan("ABC");
    ask = question();
    ASSERT_TRUE(ask);
    // "取消" pops the scanner at once, leaving only the root.
    ask->tapButton(buttonIndex(*ask, "取消"));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    waitForReply(scanner);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "a reply after the scanner left pushed a screen";

    // A question still waiting behind another alert when the reply opens a screen: once shown, its
    // answers leave the screen on top alone.
    scanner = open();
    // This alert is queued first, so the scanner's question waits behind it. The reply pushes the
    // merchant screen (data_id 3) before the question is ever shown.
    NorviMessage::alertOneBtn("先到的提示");
    auto first = AlertQueue::shared().current();
    scan("ABC");
    waitForReply(scanner);
    ASSERT_TRUE(std::dynamic_pointer_cast<MerchantDetailsController>(topScreen()));
    first->tapButton(0);
    ask = question();
    ASSERT_TRUE(ask);
    ask->tapButton(buttonIndex(*ask, "取消"));
    // Root, scanner and merchant remain; the question's "取消" did not pop the merchant screen.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MerchantDetailsController>(topScreen()));

    // Leaving with the back button closes the open question with the scanner.
    nav->popToRootViewControllerAnimated(false);
    scanner = open();
    scan("ABC");
    ASSERT_TRUE(question());
    // Popping with animation must close the open question too.
    nav->popViewControllerAnimated(true);
    EXPECT_FALSE(question());
    waitForReply(scanner);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// On the merchant road the lookup goes by act wap_qrcode, with the code sent as wap_url, and no
// question is asked.
TEST_F(ScannerTest, MerchantRoad) {
    auto delegate = std::make_shared<RecordingZBarDelegate>();
    const std::string code = "http://shop.test/wap/index.php?ctl=store&id=12";

    // op_type 1: the shop's detail screen over the scanner.
    answer("", "wap_qrcode", {{"status", 1}, {"op_type", 1}, {"id", "12"}});
    auto scanner = open(true, delegate);
    scan(code);
    EXPECT_FALSE(AlertView::topAlert()) << "the merchant road asks no question";
    waitForReply(scanner);
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "wap_qrcode");
    EXPECT_EQ(sent.value("wap_url", ""), code);
    auto merchant = std::dynamic_pointer_cast<MerchantDetailsController>(topScreen());
    ASSERT_TRUE(merchant);
    // The string id "12" from the reply becomes the merchant's number 12.
    EXPECT_EQ(merchant->merchantId(), 12);
    EXPECT_EQ(nav->viewControllers()[1], scanner);
    nav->popToRootViewControllerAnimated(false);

    // Any other op_type: the delegate hears the whole reply and the scanner leaves, delegate or not.
    const json order = {{"status", 1}, {"op_type", 0}, {"id", "9"}, {"name", "小店"}, {"mobile_brief", "满100减10"}};
    answer("", "wap_qrcode", order);
    // The scanner pops itself after the reply in both passes. Only the pass with a delegate
    // records a reply, so one reply is expected in total.
    for (bool withDelegate : {true, false}) {
        scanner = open(true, withDelegate ? std::weak_ptr<MyZBarDelegate>(delegate) : std::weak_ptr<MyZBarDelegate>());
        scan(code);
        waitForReply(scanner);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
    ASSERT_EQ(delegate->replies.size(), 1u);
    EXPECT_EQ(delegate->replies[0].value("name", ""), "小店");
    EXPECT_EQ(delegate->replies[0].value("mobile_brief", ""), "满100减10");
    EXPECT_EQ(delegate->replies[0].value("id", ""), "9");

    // The user left before the shop was found: no order is started for the abandoned scan.
    scanner = open(true, delegate);
    scan(code);
    // The scanner leaves before its lookup is answered. The reply must then neither reach the
    // delegate nor raise an alert.
    nav->popViewControllerAnimated(true);
    waitForReply(scanner);
    EXPECT_EQ(delegate->replies.size(), 1u);
    EXPECT_FALSE(AlertView::topAlert());

    // A failed lookup asks whether to try again.
    answer("", "wap_qrcode", {{"status", 0}});
    scanner = open(true, delegate);
    scan(code);
    waitForReply(scanner);
    auto retry = AlertView::topAlert();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->title(), "亲，扫码失败，是否继续尝试？");
    EXPECT_FALSE(retry->message());
    ASSERT_EQ(retry->numberOfButtons(), 2);
    EXPECT_EQ(retry->buttonTitleAtIndex(0), "取消");
    // Index 1 retries: the camera runs again and a second scan is possible on the same scanner.
    retry->tapButton(1);
    EXPECT_TRUE(cameraRuns());
    scan(code);
    waitForReply(scanner);
    // Cancelling the second retry alert leaves the scanner, so only the root remains.
    AlertView::topAlert()->tapButton(0);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ScannerTest, CodeWithoutTextKeepsScanning) {
    auto scanner = open();
    ScannerReaderView& reader = *scanner->readerView();
    // The reader's delegate method is called directly with a symbol whose text is empty, without
    // going through the camera.
    scanner->readerViewDidReadSymbols(reader, {ScannedSymbol{"QR-Code", ""}});
    EXPECT_TRUE(cameraRuns());
    EXPECT_TRUE(scanner->isSweepRunning());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(AlertView::topAlert());
}

// The server is stopped before the scan, so the lookup fails. The failure alert is shown, the
// reader stays stopped and the scanner stays on top.
TEST_F(ScannerTest, NoReplyLeavesTheReaderStopped) {
    auto scanner = open(true);
    server.stop();
    scan("http://shop.test/x");
    waitForReply(scanner);
    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "服务器访问失败");
    EXPECT_FALSE(cameraRuns());
    EXPECT_FALSE(scanner->isSweepRunning());
    EXPECT_EQ(topScreen(), scanner);
}

}  // namespace
}  // namespace norvi

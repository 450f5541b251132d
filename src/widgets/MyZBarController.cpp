/*
 * Scans QR codes with the camera and acts on the first text read. buildScanningLayer, run on each
 * appearance, creates the reader view, a viewfinder with a red line moved by a repeating timer,
 * four translucent masks, a torch button and a hint; takeDownScanningLayer removes them on
 * disappearance. A read stops the camera and the sweep. It sends the text to the wap query when
 * isMerchantList2_ is set, or else to the mobile query, which also pushes a result screen at once
 * or asks whether to go on. requestDone routes the reply to resolveWapQrcode or
 * resolveMobileQrcode.
 */
#include "widgets/MyZBarController.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/AdJump.h"
#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "core/ImageQuelm.h"
#include "core/MyTool.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "widgets/ZbarResoultController.h"

namespace norvi {

namespace {

// What a scanned text stands for: a merchant or self-service order (no ctl), or any other link.
constexpr auto kWapQrcode = ServerCall::read("", "wap_qrcode");
constexpr auto kMobileQrcode = ServerCall::read("mobile_qrcode");
constexpr double kSweepInterval = 0.03;

// A scanned text shown in the web page is the code's own text, never markup.
std::string htmlEscaped(const std::string& text) {
    // Escapes the five HTML special characters and turns each newline into <br>, so "a<b", a
    // newline and "c" become "a&lt;b<br>c".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\n':
                out += "<br>";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::shared_ptr<View> mask(const Rect& frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(Color::black());
    view->setAlpha(0.4);
    return view;
}

}  // namespace

MyZBarController::MyZBarController() = default;

MyZBarController::~MyZBarController() {
    stopSweep();
    if (readerView_) readerView_->stop();
}

void MyZBarController::viewDidLoad() {
    // A version with no leading number reads as 0 and skips this block; from 7 on, the view's
    // bounds lose 150 points of height.
    if (std::strtod(SystemInfo::shared().systemVersion().c_str(), nullptr) >= 7) {
        setEdgesForExtendedLayout(RectEdge::None);
        Rect bounds = view()->bounds();
        bounds.size.height -= 150;
        view()->setBounds(bounds);
    }
    view()->setBackgroundColor(Color::white());
    requests_.setDelegate(weakSelf<HttpDelegate>());
    isOpen_ = false;
    navigationItem().setTitle(std::string("扫描二维码"));
}

void MyZBarController::viewWillAppear(bool) { buildScanningLayer(); }

void MyZBarController::viewWillDisappear(bool) {
    takeDownScanningLayer();
    // Leaving for good: the question about the last code no longer stands.
    if (isMovingFromParentViewController()) closeQuestion();
}

void MyZBarController::didReceiveMemoryWarning() {
    stopSweep();
    // The reader is stopped before it is let go, so no running camera is left without a screen.
    if (readerView_) {
        readerView_->stop();
        readerView_->removeFromSuperview();
        readerView_.reset();
    }
    if (imagefr_) {
        imagefr_->removeFromSuperview();
        imagefr_.reset();
    }
    readLine_.reset();
}

void MyZBarController::buildScanningLayer() {
    takeDownScanningLayer();
    auto me = self<MyZBarController>();
    std::weak_ptr<MyZBarController> weak = me;
    auto root = view();
    const double W = Screen::main().bounds().width();
    const double H = Screen::main().bounds().height();
    // The viewfinder is a square leaving 50 points on each side, centred in the height less 64:
    // with W 320 and H 568, S = 220 and A = (568 - 220 - 64) / 2 = 142.
    const double S = W - 100;
    const double A = (H - S - 64) / 2;

    readerView_ = std::make_shared<ScannerReaderView>(Rect(0, 0, W, H));
    root->addSubview(readerView_);
    readerView_->setReaderDelegate(std::weak_ptr<ScannerReaderViewDelegate>(me));
    readerView_->setTorchMode(ScannerCamera::TorchMode::Off);
    isOpen_ = false;

    imagefr_ = std::make_shared<ImageView>(Rect(50, A, S, S));
    imagefr_->setImage(ImageQuelm::resizedImage("scan_border"));
    imagefr_->setContentMode(ContentMode::ScaleAspectFit);
    root->addSubview(imagefr_);
    root->bringSubviewToFront(imagefr_);

    readLine_ = std::make_shared<View>(Rect(2, 0, S - 4, 0.3));
    readLine_->setBackgroundColor(Color(1, 0, 0, 1));
    imagefr_->addSubview(readLine_);
    num_ = 0;
    startSweep();

    top_ = mask(Rect(0, 0, W, A));
    left_ = mask(Rect(0, A, 50, H - A));
    right_ = mask(Rect(W - 50, A, 50, H - A));
    // The side masks run from the frame's top to the screen's bottom, and the bottom mask fills
    // the space between them, running 300 points past the screen: with the numbers above it is 568
    // - 142 - 220 + 300 = 506 high.
    bottom_ = mask(Rect(50, A + S, S, H - A - S + 300));
    for (auto& m : {top_, left_, right_, bottom_}) root->addSubview(m);

    torchButton_ = Button::buttonWithType(Button::Type::Custom);
    // The frame is in top_'s coordinates, whose height is A, so this 40-point-high button sits
    // right on the viewfinder's top edge, near its right side.
    torchButton_->setFrame(Rect(W - 80, A - 40, 30, 40));
    torchButton_->titleLabel()->setFont(Font::systemFont(12));
    torchButton_->setTitle(std::string("开启"), ControlState::Normal);
    torchButton_->setTitle(std::string("关闭"), ControlState::Selected);
    torchButton_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->openAction();
        },
        ControlEvent::TouchUpInside);
    top_->addSubview(torchButton_);

    // The label sits inside the bottom mask, which starts at x 50, so it spans exactly the
    // viewfinder's width, 20 points below it.
    hintLabel_ = std::make_shared<Label>(Rect(0, 20, S, 40));
    hintLabel_->setText("将二维码放入取景框中，即可自动扫描");
    hintLabel_->setTextColor(Color::white());
    hintLabel_->setFont(Font::systemFont(12));
    hintLabel_->setTextAlignment(TextAlignment::Center);
    hintLabel_->setBackgroundColor(Color::clear());
    bottom_->addSubview(hintLabel_);

    // The viewfinder grown by 20 points on every side.
    readerView_->setScanCrop(getScanCrop(Rect(30, A - 20, S + 40, S + 40), Rect(0, 0, W, H)));
    readerView_->start();
}

void MyZBarController::takeDownScanningLayer() {
    // The timer and the camera stop before their views are removed; each view is dropped only if
    // present, so a second call, or a call before any build, does nothing more.
    stopSweep();
    if (readerView_) readerView_->stop();
    auto drop = [](auto& view) {
        if (!view) return;
        view->removeFromSuperview();
        view.reset();
    };
    drop(readerView_);
    drop(readLine_);
    drop(imagefr_);
    drop(torchButton_);
    drop(hintLabel_);
    drop(top_);
    drop(left_);
    drop(right_);
    drop(bottom_);
}

// Converts a rect in view points to the reader's normalized crop with the axes swapped. x and
// width come from the top and bottom edges over the height; y and height come from one minus the
// right and left edges over the width. With W 320, H 568 and rect (30, 122, 260, 260): x ≈ 0.215,
// y = 1 - 290/320 ≈ 0.094, width = 382/568 ≈ 0.673, height = 1 - 30/320 ≈ 0.906.
Rect MyZBarController::getScanCrop(const Rect& rect, const Rect& readerViewBounds) {
    const double x = rect.origin.y / readerViewBounds.height();
    const double y = 1 - (rect.origin.x + rect.width()) / readerViewBounds.width();
    const double width = (rect.origin.y + rect.height()) / readerViewBounds.height();
    const double height = 1 - rect.origin.x / readerViewBounds.width();
    return Rect(x, y, width, height);
}

void MyZBarController::startSweep() {
    stopSweep();
    auto weak = weakSelf<MyZBarController>();
    // Any running timer is stopped first, so only one timer drives the line; the repeating closure
    // holds the controller weakly, so the timer never keeps it alive.
    time_ = Timer::scheduled(kSweepInterval, true, [weak](Timer&) {
        if (auto s = weak.lock()) s->animation1();
    });
}

void MyZBarController::stopSweep() {
    if (!time_) return;
    time_->invalidate();
    time_.reset();
}

bool MyZBarController::isSweepRunning() const { return time_ && time_->isValid(); }

void MyZBarController::animation1() {
    if (!readLine_) return;
    ++num_;
    const double W = Screen::main().bounds().width();
    const double travelled = 2.0 * num_;
    readLine_->setFrame(Rect(2, travelled, W - 104, 0.3));
    // The line starts again at the top whether the viewfinder's side is even or odd.
    if (travelled == W - 99 || travelled == W - 100) num_ = 0;
}

void MyZBarController::openAction() {
    isOpen_ = !isOpen_;
    if (torchButton_) torchButton_->setSelected(isOpen_);
    if (readerView_) readerView_->setTorchMode(isOpen_ ? ScannerCamera::TorchMode::On : ScannerCamera::TorchMode::Off);
}

void MyZBarController::readerViewDidReadSymbols(ScannerReaderView& reader, const std::vector<ScannedSymbol>& symbols) {
    // Only the first symbol is used; the camera and the sweep stop, so no further reads arrive
    // while the server is asked.
    if (symbols.empty()) return;
    reader.stop();
    stopSweep();
    const std::string text = MyTool::returnUF8String(symbols.front().data);
    if (text.empty()) {
        // Nothing readable to ask the server about: keep scanning.
        restartScanning();
        return;
    }
    qrcodeStr_ = text;

    showProgress();
    // The wap query is the only step in this case. The mobile path below sends its query and then,
    // without waiting for the reply, decides what to show.
    if (isMerchantList2_) {
        loadNetData();
        return;
    }
    loadNetData2();
    if (MyTool::isNorviPwd(text)) {
        auto result = std::make_shared<ZbarResoultController>();
        result->setNibName(std::string("ZbarResoultController"));
        result->setResoultStr(text);
        if (auto nav = navigationController()) nav->pushViewController(result, true);
        return;
    }
    closeQuestion();
    auto weak = weakSelf<MyZBarController>();
    // The answers act on the scanner only while it is the screen the user sees.
    question_ = NorviMessage::alertYesAndNO(
        "这不是一个有效的密码,是否继续扫描!",
        [weak] {
            auto s = weak.lock();
            if (s && s->isTopScreen()) s->restartScanning();
        },
        [weak] {
            auto s = weak.lock();
            if (s && s->isTopScreen()) s->leave();
        });
}

void MyZBarController::showProgress() {
    // At most one HUD is kept: an older one is hidden without animation before the new one is
    // shown, and the new one's completion clears HUD_ through hudWasHidden.
    if (HUD_) HUD_->hide(false);
    HUD_ = ProgressHUD::showHUDAddedTo(view(), true);
    auto weak = weakSelf<MyZBarController>();
    if (HUD_)
        HUD_->setCompletionBlock([weak] {
            if (auto s = weak.lock()) s->hudWasHidden();
        });
}

void MyZBarController::hudWasHidden() {
    if (!HUD_) return;
    HUD_->removeFromSuperview();
    HUD_.reset();
}

void MyZBarController::loadNetData() { requests_.send(kWapQrcode, {{"wap_url", qrcodeStr_}}); }

void MyZBarController::loadNetData2() { requests_.send(kMobileQrcode, {{"pc_url", qrcodeStr_}}); }

void MyZBarController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MyZBarController> routes{
        {{"", "wap_qrcode", &MyZBarController::resolveWapQrcode}, {"", "", &MyZBarController::resolveMobileQrcode}},
        NoReply::alert()};
    // Holds the controller until dispatch returns, even if a push or pop made by a resolver drops
    // the other references to it.
    auto keep = shared_from_this();
    if (HUD_) HUD_->hide(true);
    // A scanner that has left its stack opens nothing any more.
    if (!navigationController()) return;
    routes.dispatch(*this, reply);
}

void MyZBarController::resolveWapQrcode(const nlohmann::json& reply) {
    // Any status but 1 asks whether to try again; the alert's answers reach clickedButtonAtIndex,
    // where index 1 restarts scanning and index 0 leaves.
    if (toInt(reply, "status") != 1) {
        auto alert = std::make_shared<AlertView>(std::string("亲，扫码失败，是否继续尝试？"), std::nullopt,
                                                 self<AlertViewDelegate>(), std::string("取消"),
                                                 std::vector<std::string>{"确定"});
        alert->show();
        return;
    }
    // An op_type of 1 opens the merchant detail for the reply's id; any other type hands the whole
    // reply to the delegate's autoOrder and pops the scanner.
    if (toInt(reply, "op_type") == 1) {
        pushFromReply(AdJump::merchantDetail(toInt(reply, "id")));
        return;
    }
    if (auto d = delegate()) d->autoOrder(reply);
    leave();
}

void MyZBarController::resolveMobileQrcode(const nlohmann::json& reply) {
    const bool isAddress = qrcodeStr_.rfind("http", 0) == 0;
    if (toInt(reply, "status") != 0) {
        Advs link;
        link.setFromType(1);
        link.setJson(reply);
        // A web link opens the scanned address; a text that is no address is never loaded as one.
        if (link.type() != 0 || isAddress) {
            // A link of type 0 takes the scanned text as its URL; if AdJump::didSelect gives no
            // screen, nothing is pushed and no fallback page is shown.
            if (link.type() == 0) link.setUrl(qrcodeStr_);
            if (auto screen = AdJump::didSelect(link)) pushFromReply(screen);
            return;
        }
    }
    // The router builds the page, so the scanner (a widget) names no screen of a feature.
    pushFromReply(isAddress ? AdJump::webPage("扫描结果", qrcodeStr_, false)
                            : AdJump::webPage("扫描结果", htmlEscaped(qrcodeStr_), true));
}

void MyZBarController::pushFromReply(const std::shared_ptr<ViewController>& screen) {
    closeQuestion();
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MyZBarController::closeQuestion() {
    // The question is held weakly, and the reference is cleared before dismissing, so a call
    // during the dismissal finds nothing; only a visible alert is dismissed, through its cancel
    // button.
    auto question = question_.lock();
    question_.reset();
    if (question && question->isVisible()) question->dismissWithClickedButtonIndex(question->cancelButtonIndex(), true);
}

void MyZBarController::clickedButtonAtIndex(AlertView&, int buttonIndex) {
    if (!isTopScreen()) return;
    if (buttonIndex == 1)
        restartScanning();
    else if (buttonIndex == 0)
        leave();
}

void MyZBarController::restartScanning() {
    // After a memory warning there is no reader, so nothing restarts until the layer is rebuilt on
    // the next appearance.
    if (!readerView_) return;
    startSweep();
    readerView_->start();
}

void MyZBarController::leave() {
    if (!isTopScreen()) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool MyZBarController::isTopScreen() const {
    auto nav = navigationController();
    return nav && nav->topViewController().get() == this;
}

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScannerReaderView.h"
#include "platform/ui/ViewController.h"
#include "widgets/MyZBarDelegate.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class ProgressHUD;
class Timer;

// The scanner: the camera picture with a square viewfinder and a sweep line. A decoded code goes to the
// server, whose reply says what it stands for. The general road asks "mobile_qrcode" and opens the
// link router's screen for the reply (or shows the code itself); the merchant road (isMerchantList2)
// asks "wap_qrcode" and opens the shop or hands the reply to the delegate.
class MyZBarController : public ViewController,
                         public HttpDelegate,
                         public ScannerReaderViewDelegate,
                         public AlertViewDelegate {
public:
    MyZBarController();
    ~MyZBarController() override;
    std::string className() const override { return "MyZBarController"; }

    bool isMerchantList2() const { return isMerchantList2_; }
    void setIsMerchantList2(bool v) { isMerchantList2_ = v; }
    std::shared_ptr<MyZBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyZBarDelegate> d) { delegate_ = std::move(d); }

    // The last scanned code, after the character-set fix.
    const std::string& qrcodeStr() const { return qrcodeStr_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The torch button's action: torch on or off.
    void openAction();
    // One step of the sweep line.
    void animation1();

    void readerViewDidReadSymbols(ScannerReaderView& reader, const std::vector<ScannedSymbol>& symbols) override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    // The retry question of the merchant road.
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;
    // The progress overlay went: drop it.
    void hudWasHidden();

    // The reader's crop, normalised to the camera image (whose axes are turned a quarter turn against the
    // screen's), for a rectangle of the reader view's bounds.
    static Rect getScanCrop(const Rect& rect, const Rect& readerViewBounds);

    // The scanning layer, while built.
    const std::shared_ptr<ScannerReaderView>& readerView() const { return readerView_; }
    const std::shared_ptr<ImageView>& imagefr() const { return imagefr_; }
    const std::shared_ptr<View>& readLine() const { return readLine_; }
    const std::shared_ptr<View>& top() const { return top_; }
    const std::shared_ptr<View>& left() const { return left_; }
    const std::shared_ptr<View>& right() const { return right_; }
    const std::shared_ptr<View>& bottom() const { return bottom_; }
    const std::shared_ptr<Button>& torchButton() const { return torchButton_; }
    bool isOpen() const { return isOpen_; }
    std::int32_t num() const { return num_; }
    bool isSweepRunning() const;

private:
    void buildScanningLayer();
    void takeDownScanningLayer();
    void startSweep();
    void stopSweep();
    // "确定" of either question: a new sweep and the reader started again.
    void restartScanning();
    // Pops the scanner, when it is the top screen of its stack.
    void leave();
    bool isTopScreen() const;
    void showProgress();
    void loadNetData();
    void loadNetData2();
    void resolveWapQrcode(const nlohmann::json& reply);
    void resolveMobileQrcode(const nlohmann::json& reply);
    // Pushes a screen that a reply opens, closing the not-a-valid-code question first.
    void pushFromReply(const std::shared_ptr<ViewController>& screen);
    void closeQuestion();

    bool isMerchantList2_ = false;
    std::weak_ptr<MyZBarDelegate> delegate_;
    std::string qrcodeStr_;
    ScreenRequests requests_;
    std::shared_ptr<ProgressHUD> HUD_;
    std::shared_ptr<ScannerReaderView> readerView_;
    std::shared_ptr<ImageView> imagefr_;
    std::shared_ptr<View> readLine_;
    std::shared_ptr<View> top_, left_, right_, bottom_;
    std::shared_ptr<Button> torchButton_;
    std::shared_ptr<Label> hintLabel_;
    bool isOpen_ = false;
    std::int32_t num_ = 0;
    std::shared_ptr<Timer> time_;
    // The not-a-valid-code question while it is open.
    std::weak_ptr<AlertView> question_;
};

}  // namespace norvi

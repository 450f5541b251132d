#include <gtest/gtest.h>

#include <qrencode.h>

#include <array>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/ScannerCamera.h"
#include "platform/ui/ScannerReaderView.h"

namespace norvi {
namespace {

// A QR code of the text, `scale` pixels per module, with a white border of four modules. Dark modules get
// `dark` (RGBA); light ones are white, or fully transparent when `transparentLight` is set.
std::shared_ptr<Image> qrImage(const std::string& text, int scale, std::array<std::uint8_t, 4> dark = {0, 0, 0, 255},
                               bool transparentLight = false, int extraLeft = 0) {
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return nullptr;
    const int border = 4;
    const int side = (code->width + 2 * border) * scale;
    const int width = side + extraLeft;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < width; ++x) {
            const int mx = (x - extraLeft) / scale - border;
            const int my = y / scale - border;
            const bool isDark = x >= extraLeft && mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                                (code->data[my * code->width + mx] & 1);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            if (isDark) {
                std::copy(dark.begin(), dark.end(), p);
            } else {
                p[0] = p[1] = p[2] = 255;
                p[3] = transparentLight ? 0 : 255;
            }
        }
    }
    QRcode_free(code);
    return Image::withPixels(width, side, std::move(px));
}

class ScannerCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        ScannerCamera::shared().resetForTesting();
    }
    void TearDown() override {
        ScannerCamera::shared().resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

TEST_F(ScannerCameraTest, DecodesQrCodesFromPixels) {
    const std::string url = "https://shop.example/qr?id=42&k=扫描";
    struct Case {
        const char* name;
        std::shared_ptr<Image> image;
    };
    const Case cases[] = {
        {"black on white", qrImage(url, 4)},
        // On a transparent background the code still reads: transparency is white paper.
        {"transparent light modules", qrImage(url, 4, {0, 0, 0, 255}, true)},
        {"dark red modules", qrImage(url, 5, {120, 0, 0, 255})},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.image) << c.name;
        auto symbols = ScannerCamera::decode(*c.image);
        ASSERT_EQ(symbols.size(), 1u) << c.name;
        EXPECT_EQ(symbols[0].type, "QR-Code") << c.name;
        EXPECT_EQ(symbols[0].data, url) << c.name;
    }
    // Nothing to read: a blank image, an image without pixels.
    EXPECT_TRUE(ScannerCamera::decode(*Image::withPixels(50, 50, std::vector<std::uint8_t>(50 * 50 * 4, 255))).empty());
    EXPECT_TRUE(ScannerCamera::decode(*Image::withSize(Size(50, 50))).empty());
}

TEST_F(ScannerCameraTest, CropLimitsWhereCodesAreRead) {
    // The code sits in the right part of a wide frame.
    auto frame = qrImage("crop me", 4, {0, 0, 0, 255}, false, 400);
    ASSERT_TRUE(frame);
    EXPECT_EQ(ScannerCamera::decode(*frame, Rect(0.5, 0, 0.5, 1)).size(), 1u);
    EXPECT_TRUE(ScannerCamera::decode(*frame, Rect(0, 0, 0.5, 1)).empty());
    // Out-of-range crops are kept within the frame; an empty or non-finite crop reads nothing.
    EXPECT_EQ(ScannerCamera::decode(*frame, Rect(0.2148, 0.0938, 0.9, 0.9063)).size(), 1u);
    EXPECT_TRUE(ScannerCamera::decode(*frame, Rect(2, 2, 1, 1)).empty());
    EXPECT_TRUE(ScannerCamera::decode(*frame, Rect(0, 0, std::nan(""), 1)).empty());
}

TEST_F(ScannerCameraTest, RunningCameraReportsSymbolsOnTheRunLoop) {
    auto& camera = ScannerCamera::shared();
    std::vector<std::string> seen;
    camera.setSymbolsCallback([&](const std::vector<ScannedSymbol>& s) { seen.push_back(s.at(0).data); });
    auto frame = qrImage("hello", 4);

    EXPECT_TRUE(camera.deliverFrame(frame).empty());  // not started: the camera sees nothing
    camera.start();
    EXPECT_EQ(camera.deliverFrame(frame).size(), 1u);
    EXPECT_TRUE(seen.empty());  // posted, not inline
    RunLoop::main().drainPosted();
    EXPECT_EQ(seen, std::vector<std::string>{"hello"});

    // A frame decoded just before a stop is not reported.
    camera.deliverFrame(frame);
    camera.stop();
    camera.start();
    RunLoop::main().drainPosted();
    EXPECT_EQ(seen.size(), 1u);

    // A picture held inside the scanner screen's crop is read; the same picture outside it is not.
    camera.setScanCrop(Rect(0.2148, 0.0938, 0.6725, 0.9063));
    auto code = qrImage("held in the viewfinder", 3);
    EXPECT_EQ(camera.deliverPictureInCrop(*code).size(), 1u);
    auto outside = ScannerCamera::frameWithPicture(*code, Rect(0, 0, 0.2, 0.2), 640, 1136);
    EXPECT_TRUE(camera.deliverFrame(outside).empty());
    EXPECT_EQ(ScannerCamera::decode(*outside).size(), 1u);
    RunLoop::main().drainPosted();
    EXPECT_EQ(seen.back(), "held in the viewfinder");

    camera.setTorchMode(ScannerCamera::TorchMode::On);
    camera.setTorchMode(ScannerCamera::TorchMode::Off);
    EXPECT_EQ(camera.torchChanges(),
              (std::vector<ScannerCamera::TorchMode>{ScannerCamera::TorchMode::On, ScannerCamera::TorchMode::Off}));
    EXPECT_EQ(camera.deliveredFrameCount(), 4);
}

class Reads : public ScannerReaderViewDelegate {
public:
    std::vector<std::string> texts;
    void readerViewDidReadSymbols(ScannerReaderView&, const std::vector<ScannedSymbol>& s) override {
        texts.push_back(s.at(0).data);
    }
};

TEST_F(ScannerCameraTest, ReaderViewRunsTheCameraAndOnlyTheLatestReaderHears) {
    auto& camera = ScannerCamera::shared();
    auto reads = std::make_shared<Reads>();
    auto first = std::make_shared<ScannerReaderView>(Rect(0, 0, 320, 568));
    first->setReaderDelegate(reads);
    first->setScanCrop(Rect(0.1, 0.1, 0.8, 0.8));
    first->start();
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(camera.scanCrop().origin.x, 0.1);
    first->setTorchMode(ScannerCamera::TorchMode::On);
    EXPECT_EQ(camera.torchMode(), ScannerCamera::TorchMode::On);

    auto code = qrImage("first", 3);
    camera.deliverPictureInCrop(*code);
    RunLoop::main().drainPosted();
    EXPECT_EQ(reads->texts, std::vector<std::string>{"first"});

    // A second reader takes the camera over; the first one's stop leaves it running.
    auto second = std::make_shared<ScannerReaderView>(Rect(0, 0, 320, 568));
    auto secondReads = std::make_shared<Reads>();
    second->setReaderDelegate(secondReads);
    second->start();
    EXPECT_EQ(camera.torchMode(), ScannerCamera::TorchMode::Off);
    first->stop();
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    camera.deliverPictureInCrop(*qrImage("second", 3));
    RunLoop::main().drainPosted();
    EXPECT_EQ(reads->texts.size(), 1u);
    EXPECT_EQ(secondReads->texts, std::vector<std::string>{"second"});

    // A reader let go while running hears nothing and leaves nothing behind.
    camera.deliverPictureInCrop(*code);
    second.reset();
    RunLoop::main().drainPosted();
    EXPECT_EQ(secondReads->texts.size(), 1u);
}

}  // namespace
}  // namespace norvi

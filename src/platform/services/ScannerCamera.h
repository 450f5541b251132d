#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Rect.h"

namespace norvi {

class Image;

struct ScannedSymbol {
    std::string type;  // the decoder's name of the symbology: "QR-Code", "EAN-13", ...
    std::string data;  // the decoded bytes as the decoder gives them
};

// The phone's camera as the scanner sees it. There is no camera here: a test or the console hands it
// frames (deliverFrame), which are decoded with zbar while the camera runs.
//
// Decoding: the frame's pixels are drawn on white (a transparent part reads as white paper), turned to
// 8-bit grey and cut to the scan crop, a rectangle in the frame's own coordinates normalised to 0...1
// (origin x, origin y, width, height; kept within the frame; (0, 0, 1, 1) by default). Frames are handed
// upright, so no quarter turn applies. When symbols are found the symbols callback is posted on the main
// run loop; it runs only if the camera is still running and has not been stopped and started since.
class ScannerCamera {
public:
    enum class TorchMode { Off, On, Auto };
    using SymbolsCallback = std::function<void(const std::vector<ScannedSymbol>&)>;

    static ScannerCamera& shared();

    void start();
    void stop();
    bool isRunning() const { return running_; }
    void setTorchMode(TorchMode mode);
    TorchMode torchMode() const { return torch_; }
    // Every torch mode set, in order.
    const std::vector<TorchMode>& torchChanges() const { return torchChanges_; }
    void setScanCrop(const Rect& normalized) { crop_ = normalized; }
    const Rect& scanCrop() const { return crop_; }
    void setSymbolsCallback(SymbolsCallback callback) { callback_ = std::move(callback); }

    // Hands the camera a frame. While running: decodes it and answers the symbols found (and posts the
    // callback when there are any). Not running, or no frame: nothing.
    std::vector<ScannedSymbol> deliverFrame(const std::shared_ptr<Image>& frame);
    int deliveredFrameCount() const { return delivered_; }
    // What the camera sees when a printed picture is held inside the scan crop: a white frame of
    // kFrameWidth x kFrameHeight pixels with the picture scaled (aspect fit, nearest pixel) into the middle
    // of the crop, handed to deliverFrame. The console's and tests' way to scan a picture file.
    std::vector<ScannedSymbol> deliverPictureInCrop(const Image& picture);
    static constexpr int kFrameWidth = 640;
    static constexpr int kFrameHeight = 1136;

    // A white frame of the pixel size with the picture scaled (aspect fit, nearest pixel, drawn on white)
    // into the normalised region. No picture pixels or an empty region: a plain white frame.
    static std::shared_ptr<Image> frameWithPicture(const Image& picture, const Rect& normalizedRegion, int frameWidth,
                                                   int frameHeight);

    // The decoding alone, for any image with pixels (none: nothing).
    static std::vector<ScannedSymbol> decode(const Image& frame, const Rect& normalizedCrop = Rect(0, 0, 1, 1));

    void resetForTesting();

private:
    ScannerCamera() = default;

    bool running_ = false;
    TorchMode torch_ = TorchMode::Off;
    std::vector<TorchMode> torchChanges_;
    Rect crop_ = Rect(0, 0, 1, 1);
    SymbolsCallback callback_;
    int delivered_ = 0;
    // A new token each start and stop: a posted callback of an earlier run is dropped.
    std::shared_ptr<int> runToken_ = std::make_shared<int>(0);
};

}  // namespace norvi

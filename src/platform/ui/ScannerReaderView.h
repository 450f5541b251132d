#pragma once

#include <memory>
#include <vector>

#include "platform/services/ScannerCamera.h"
#include "platform/ui/View.h"

namespace norvi {

class ScannerReaderView;

class ScannerReaderViewDelegate {
public:
    virtual ~ScannerReaderViewDelegate() = default;
    virtual void readerViewDidReadSymbols(ScannerReaderView&, const std::vector<ScannedSymbol>&) = 0;
};

// The camera picture on screen: a view that runs the phone's one camera (ScannerCamera::shared()) and
// tells its delegate the symbols decoded from the frames handed to the camera. The reader that started
// the camera last is the one that hears; a reader that is gone hears nothing (the camera may still run
// until someone stops it).
class ScannerReaderView : public View {
public:
    ScannerReaderView() = default;
    explicit ScannerReaderView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "ScannerReaderView"; }

    std::shared_ptr<ScannerReaderViewDelegate> readerDelegate() const { return delegate_.lock(); }
    void setReaderDelegate(std::weak_ptr<ScannerReaderViewDelegate> d) { delegate_ = std::move(d); }

    // Applies the crop and torch to the camera, routes its symbols here and starts it.
    void start();
    // Stops the camera if this reader is the one running it.
    void stop();
    bool isRunning() const;
    void setTorchMode(ScannerCamera::TorchMode mode);
    ScannerCamera::TorchMode torchMode() const { return torch_; }
    // Normalised to the camera frame (see ScannerCamera).
    void setScanCrop(const Rect& normalized);
    const Rect& scanCrop() const { return crop_; }

    void describeState(std::vector<std::string>& parts) const override;

private:
    bool ownsCamera() const;

    std::weak_ptr<ScannerReaderViewDelegate> delegate_;
    ScannerCamera::TorchMode torch_ = ScannerCamera::TorchMode::Off;
    Rect crop_ = Rect(0, 0, 1, 1);
    // Shared with the camera's callback, so the camera can tell which reader it serves.
    std::shared_ptr<int> session_;
};

}  // namespace norvi

/*
 * Readers share the one camera through a file-wide weak slot that holds the latest start's session
 * token. A reader owns the camera only while its own token is the one recorded. Symbol callbacks,
 * stop, torch and crop reach the camera only for the owner, so an earlier reader goes quiet once
 * another starts.
 */
#include "platform/ui/ScannerReaderView.h"

namespace norvi {

namespace {
// The reader session that runs the camera now.
std::weak_ptr<int>& currentSession() {
    static std::weak_ptr<int> session;
    return session;
}
}  // namespace

bool ScannerReaderView::ownsCamera() const {
    auto current = currentSession().lock();
    // If both tokens are null, the reader does not own the camera, because the current token must
    // be live.
    return current && current == session_;
}

void ScannerReaderView::start() {
    auto& camera = ScannerCamera::shared();
    // Each start makes a new allocation, so even a restart of this reader is a new session, and
    // the old token is freed.
    session_ = std::make_shared<int>(0);
    currentSession() = session_;
    camera.setScanCrop(crop_);
    camera.setTorchMode(torch_);
    std::weak_ptr<View> weak = weak_from_this();
    camera.setSymbolsCallback([weak](const std::vector<ScannedSymbol>& symbols) {
        // The callback does not keep the view alive; a destroyed view, or one that lost the
        // camera, drops the symbols.
        auto view = std::static_pointer_cast<ScannerReaderView>(weak.lock());
        if (!view || !view->ownsCamera()) return;
        if (auto d = view->readerDelegate()) d->readerViewDidReadSymbols(*view, symbols);
    });
    camera.start();
}

void ScannerReaderView::stop() {
    if (!ownsCamera()) return;
    ScannerCamera::shared().stop();
}

bool ScannerReaderView::isRunning() const { return ownsCamera() && ScannerCamera::shared().isRunning(); }

void ScannerReaderView::setTorchMode(ScannerCamera::TorchMode mode) {
    torch_ = mode;
    if (ownsCamera()) ScannerCamera::shared().setTorchMode(mode);
}

void ScannerReaderView::setScanCrop(const Rect& normalized) {
    crop_ = normalized;
    if (ownsCamera()) ScannerCamera::shared().setScanCrop(normalized);
}

void ScannerReaderView::describeState(std::vector<std::string>& parts) const {
    parts.push_back(isRunning() ? "scanning" : "stopped");
    if (torch_ == ScannerCamera::TorchMode::On) parts.push_back("torch");
    View::describeState(parts);
}

}  // namespace norvi

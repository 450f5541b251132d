/*
 * Checks a chosen set of photo-library addresses against the selection mode and limits, then
 * reports it to the delegate, as a list in multiple selection or as one address in single
 * selection. pickPhotos first stores raw images in the shared photo library to get those
 * addresses. cancel tells the delegate, or dismisses the screen when there is none. viewDidLoad
 * builds the title, a centred label counting the preselected photos, and an optional cancel button
 * that calls back into cancel through a weak reference.
 */
#include "platform/ui/MultiImagePickerController.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace norvi {

MultiImagePickerController::MultiImagePickerController() = default;
MultiImagePickerController::~MultiImagePickerController() = default;

// Nothing is checked or sent without a delegate. Example in multiple selection with minimum 2 and
// maximum 0: one address is refused, fifty are accepted because 0 lifts the upper bound.
bool MultiImagePickerController::pick(const std::vector<std::string>& assets) {
    auto d = delegate();
    if (!d) return false;
    if (allowsMultipleSelection_) {
        if (assets.size() < minimum_ || (maximum_ > 0 && assets.size() > maximum_)) return false;
    } else if (assets.size() != 1) {
        return false;
    }
    // Holds a strong reference to this controller for the length of the delegate call, even if the
    // delegate drops its other owners.
    auto keep = std::static_pointer_cast<MultiImagePickerController>(shared_from_this());
    if (allowsMultipleSelection_)
        d->didFinishPickingAssets(*this, assets);
    else
        d->didFinishPickingAsset(*this, assets.front());
    return true;
}

void MultiImagePickerController::cancel() {
    // Same hold as in pick, so the controller survives both the delegate call and its own
    // dismissal.
    auto keep = shared_from_this();
    if (auto d = delegate()) {
        d->multiImagePickerControllerDidCancel(*this);
        return;
    }
    // Only reached without a delegate; with one, dismissing is left to the delegate.
    dismissViewController(true);
}

int MultiImagePickerController::maximumPhotoCount() const {
    if (!allowsMultipleSelection_) return 1;
    // A maximum of 0 means unlimited and is reported as 100; single selection always reports 1.
    return maximum_ > 0 ? static_cast<int>(maximum_) : 100;
}

bool MultiImagePickerController::pickPhotos(const std::vector<std::shared_ptr<Image>>& photos) {
    std::vector<std::string> assets;
    // Each image enters the library in order, so addresses follow the photos' order. They stay in
    // the library even if pick then refuses the set.
    for (const auto& photo : photos) assets.push_back(PhotoLibrary::shared().addPhoto(photo));
    return pick(assets);
}

std::string MultiImagePickerController::selectionText() const {
    std::string text = "已选 " + std::to_string(selected_.size()) + " 张";
    // The maximum part is added only in multiple selection with a nonzero maximum. For example, 3
    // preselected and a maximum of 9 give both counts.
    if (allowsMultipleSelection_ && maximum_ > 0) text += "，最多 " + std::to_string(maximum_) + " 张";
    return text;
}

void MultiImagePickerController::viewDidLoad() {
    setTitle(std::string("照片"));
    view()->setBackgroundColor(Color::white());
    const Rect bounds = Screen::main().bounds();
    // Spans the screen less 10 points on each side at y 80, 21 high; on a 320-wide screen it is
    // 300 wide.
    selectionLabel_ = std::make_shared<Label>(Rect(10, 80, bounds.width() - 20, 21));
    selectionLabel_->setFont(Font::systemFont(14));
    selectionLabel_->setTextAlignment(TextAlignment::Center);
    selectionLabel_->setText(selectionText());
    view()->addSubview(selectionLabel_);
    if (showsCancelButton_) {
        // The button captures a weak reference so it does not keep the picker alive; after the
        // picker is gone a tap does nothing.
        auto weak = weakSelf<MultiImagePickerController>();
        navigationItem().setRightBarButtonItem(
            BarButtonItem::withTitle("取消", BarButtonItem::Style::Plain, [weak](BarButtonItem&) {
                if (auto picker = weak.lock()) picker->cancel();
            }));
    }
}

}  // namespace norvi

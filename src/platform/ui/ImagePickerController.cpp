#include "platform/ui/ImagePickerController.h"

#include <set>

namespace norvi {

namespace {

std::set<ImagePickerController::SourceType>& missingPickerSources() {
    static std::set<ImagePickerController::SourceType> missing;
    return missing;
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(SourceType source) {
    return missingPickerSources().count(source) == 0;
}

void ImagePickerController::setSourceTypeAvailable(SourceType source, bool available) {
    if (available)
        missingPickerSources().erase(source);
    else
        missingPickerSources().insert(source);
}

void ImagePickerController::resetSourcesForTesting() { missingPickerSources().clear(); }

bool ImagePickerController::pick(const ImagePickerInfo& info) {
    auto d = delegate();
    if (!d) return false;
    auto keep = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    d->didFinishPickingMediaWithInfo(*this, info);
    return true;
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto d = delegate()) {
        d->imagePickerControllerDidCancel(*this);
        return;
    }
    dismissViewController(true);
}

}  // namespace norvi

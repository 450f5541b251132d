/*
 * Source availability is kept as a process-wide set of missing sources, so an empty set means
 * every source exists. pick, pickPhotos and cancel pass a person's choice to the delegate.
 * pickPhotos builds the info for a single photo and goes through pick.
 */
#include "platform/ui/ImagePickerController.h"

#include <set>

namespace norvi {

namespace {

// A function-local static, shared by every picker, so the set exists from its first use.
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
    // Keeps the picker alive during the delegate call, even if the delegate drops its last
    // reference to it.
    auto keep = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    d->didFinishPickingMediaWithInfo(*this, info);
    return true;
}

bool ImagePickerController::pickPhotos(const std::vector<std::shared_ptr<Image>>& photos) {
    // Exactly one non-null photo is accepted. With two photos, or one null photo, the method
    // returns false and the delegate is not told.
    if (photos.size() != 1 || !photos.front()) return false;
    ImagePickerInfo info;
    info.mediaType = kMediaTypeImage;
    info.originalImage = photos.front();
    // When editing is allowed, the same image is used as the original and as the edited one.
    if (allowsEditing_) info.editedImage = photos.front();
    return pick(info);
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto d = delegate()) {
        d->imagePickerControllerDidCancel(*this);
        return;
    }
    // This point is reached only when there is no delegate.
    dismissViewController(true);
}

}  // namespace norvi

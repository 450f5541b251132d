/*
 * Keeps the selection as Photo records, each tagged with a fresh ask number. Library answers come
 * later and find their record by that number through a weak pointer to this object. An answer
 * whose record is gone, or whose owner is destroyed, falls through. writeFiles turns the prepared
 * JPEG bytes into numbered files.
 */
#include "social/CommentPhotos.h"

#include <algorithm>
#include <cstdio>

#include "core/PhotoFile.h"
#include "platform/graphics/Image.h"
#include "platform/services/PhotoLibrary.h"

namespace norvi {

CommentPhotos::CommentPhotos(Changed changed)
    : changed_(std::move(changed)), alive_(std::make_shared<CommentPhotos*>(this)) {}

CommentPhotos::~CommentPhotos() = default;

void CommentPhotos::replace(const std::vector<std::string>& assets) {
    photos_.clear();
    for (const std::string& asset : assets) {
        Photo photo;
        photo.asset = asset;
        // Ask numbers only grow and start at 1. An answer from an earlier pick matches no current
        // record, and the default 0 is never matched.
        photo.ask = ++nextAsk_;
        photos_.push_back(std::move(photo));
    }
    const std::weak_ptr<CommentPhotos*> alive = alive_;
    // Asked after the selection is complete: an answer never finds half a selection.
    for (const Photo& photo : std::vector<Photo>(photos_)) {
        const std::uint64_t ask = photo.ask;
        PhotoLibrary::shared().assetForURL(
            photo.asset,
            [alive, ask](const std::shared_ptr<Image>& image) {
                if (auto self = alive.lock()) (*self)->arrived(ask, image);
            },
            [alive, ask] {
                if (auto self = alive.lock()) (*self)->failed(ask);
            });
    }
    if (changed_) changed_();
}

bool CommentPhotos::remove(std::size_t index) {
    if (index >= photos_.size()) return false;
    photos_.erase(photos_.begin() + static_cast<std::ptrdiff_t>(index));
    if (changed_) changed_();
    return true;
}

std::vector<std::string> CommentPhotos::assets() const {
    std::vector<std::string> list;
    list.reserve(photos_.size());
    for (const Photo& photo : photos_) list.push_back(photo.asset);
    return list;
}

bool CommentPhotos::allArrived() const {
    return std::all_of(photos_.begin(), photos_.end(), [](const Photo& photo) { return photo.arrived; });
}

void CommentPhotos::arrived(std::uint64_t ask, const std::shared_ptr<Image>& image) {
    const auto it = std::find_if(photos_.begin(), photos_.end(), [ask](const Photo& p) { return p.ask == ask; });
    // A second answer for a photo that has already arrived is ignored.
    if (it == photos_.end() || it->arrived) return;
    // A null image or an empty encoding sends the photo through failed, which removes it.
    std::vector<std::uint8_t> jpeg = image ? PhotoFile::lowestQualityJpeg(*image) : std::vector<std::uint8_t>{};
    // A photo that gives no picture is one the library could not deliver.
    if (jpeg.empty()) {
        failed(ask);
        return;
    }
    it->image = image;
    it->jpeg = std::move(jpeg);
    it->arrived = true;
    if (changed_) changed_();
}

void CommentPhotos::failed(std::uint64_t ask) {
    const auto it = std::find_if(photos_.begin(), photos_.end(), [ask](const Photo& p) { return p.ask == ask; });
    if (it == photos_.end()) return;
    // Erasing moves the later photos up one place, which changes their grid slots and file
    // numbers.
    photos_.erase(it);
    if (changed_) changed_();
}

std::string CommentPhotos::fileName(std::size_t index) {
    char name[32];
    // Index 0 gives "image_0.jpg".
    std::snprintf(name, sizeof name, "image_%zu.jpg", index);
    return name;
}

std::optional<std::size_t> CommentPhotos::writeFiles() const {
    for (std::size_t k = 0; k < photos_.size(); ++k) {
        // Stops at the first failed write; the files written before it stay. With 3 photos it
        // writes image_0 to image_2 and answers 3.
        if (!PhotoFile::write(fileName(k), photos_[k].jpeg)) return std::nullopt;
    }
    return photos_.size();
}

}  // namespace norvi

#pragma once

#include <memory>
#include <vector>

namespace norvi {

class Image;

// A screen on which a person chooses photos from the phone's library or camera. The one-photo picker and a
// picker of several photos answer a choice the same way, so a test or the console chooses files in either
// without knowing which one is open.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    // The most photos one choice may hold.
    virtual int maximumPhotoCount() const = 0;
    // The person chose these photos (1 to maximumPhotoCount()); answers whether anybody heard the choice.
    virtual bool pickPhotos(const std::vector<std::shared_ptr<Image>>& photos) = 0;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PhotoPicker.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Image;
class ImagePickerController;

// What a picker hands back: the media type and the pictures (the edited one only when editing was allowed
// and the person cropped).
struct ImagePickerInfo {
    std::string mediaType;
    std::shared_ptr<Image> editedImage;
    std::shared_ptr<Image> originalImage;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

// The camera and photo library stand-in: a screen that is presented like the phone's picker. A person's
// choice comes from a test or the console through pick() and cancel(), which answer the delegate as the
// phone would. Whether each source exists is a setting of the machine (all of them by default).
class ImagePickerController : public ViewController, public PhotoPicker {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    static constexpr const char* kMediaTypeImage = "public.image";
    static constexpr const char* kMediaTypeMovie = "public.movie";

    std::string className() const override { return "ImagePickerController"; }

    static bool isSourceTypeAvailable(SourceType source);
    static void setSourceTypeAvailable(SourceType source, bool available);
    // Every source available again.
    static void resetSourcesForTesting();

    SourceType sourceType() const { return sourceType_; }
    void setSourceType(SourceType s) { sourceType_ = s; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool v) { allowsEditing_ = v; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> d) { delegate_ = std::move(d); }

    // The person chose a picture or film: the delegate is told (false when nobody listens).
    bool pick(const ImagePickerInfo& info);
    // One photo as the person chooses it: the picture (and, where editing is allowed, the same picture as
    // the edited one) with the image media type.
    int maximumPhotoCount() const override { return 1; }
    bool pickPhotos(const std::vector<std::shared_ptr<Image>>& photos) override;
    // The person backed out: the delegate is told; without one the picker dismisses itself, as the phone's does.
    void cancel();

private:
    SourceType sourceType_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace norvi

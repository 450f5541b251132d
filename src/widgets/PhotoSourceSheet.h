#pragma once

#include <memory>

#include "platform/ui/ImagePickerController.h"

namespace norvi {

class ActionSheet;
class ActionSheetDelegate;
class ViewController;

// The choice of a photo's source that the avatar and the shop background share: the sheet "相机" /
// "从手机相册选择" / "取消" in the key window, then the picker for the button chosen.
class PhotoSourceSheet {
public:
    enum Button { kCamera = 0, kLibrary = 1 };

    // Shows the sheet in the key window (the host's view without one); the caller keeps it.
    static std::shared_ptr<ActionSheet> show(ViewController& host, std::weak_ptr<ActionSheetDelegate> delegate);
    // The source of a sheet button; nothing for "取消".
    static bool sourceFor(int buttonIndex, ImagePickerController::SourceType& source);
    // Presents the picker on the source over the host: the camera with a horizontal flip, the library with
    // editing allowed over the current context. A source the device lacks opens nothing (an empty picker
    // could never answer): false.
    static bool present(ViewController& host, ImagePickerController::SourceType source,
                        std::weak_ptr<ImagePickerControllerDelegate> delegate);
};

}  // namespace norvi

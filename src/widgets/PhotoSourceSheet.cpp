/*
 * Shows a sheet offering two photo sources and a cancel button, turns the tapped button index into
 * a picker source, and presents an image picker set up for that source. The three static calls
 * share no state; the caller shows the sheet, passes the index its delegate receives to sourceFor,
 * then calls present.
 */
#include "widgets/PhotoSourceSheet.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace norvi {

std::shared_ptr<ActionSheet> PhotoSourceSheet::show(ViewController& host, std::weak_ptr<ActionSheetDelegate> delegate) {
    // The order of this vector has to match kCamera (0) and kLibrary (1); the cancel title is
    // passed separately.
    auto sheet = std::make_shared<ActionSheet>(std::nullopt, std::move(delegate), std::string("取消"), std::nullopt,
                                               std::vector<std::string>{"相机", "从手机相册选择"});
    std::shared_ptr<View> window = Application::shared().keyWindow();
    sheet->showInView(window ? window : host.view());
    return sheet;
}

// Any other index, cancel included, returns false and leaves source untouched.
bool PhotoSourceSheet::sourceFor(int buttonIndex, ImagePickerController::SourceType& source) {
    if (buttonIndex == kCamera) {
        source = ImagePickerController::SourceType::Camera;
        return true;
    }
    if (buttonIndex == kLibrary) {
        source = ImagePickerController::SourceType::SavedPhotosAlbum;
        return true;
    }
    return false;
}

bool PhotoSourceSheet::present(ViewController& host, ImagePickerController::SourceType source,
                               std::weak_ptr<ImagePickerControllerDelegate> delegate) {
    // Availability is checked for the source passed in, while a non-camera picker opens on
    // PhotoLibrary.
    if (!ImagePickerController::isSourceTypeAvailable(source)) return false;
    auto picker = std::make_shared<ImagePickerController>();
    picker->setDelegate(std::move(delegate));
    if (source == ImagePickerController::SourceType::Camera) {
        picker->setSourceType(ImagePickerController::SourceType::Camera);
        picker->setModalTransitionStyle(ViewController::ModalTransitionStyle::FlipHorizontal);
    } else {
        picker->setSourceType(ImagePickerController::SourceType::PhotoLibrary);
        picker->setAllowsEditing(true);
        picker->setModalPresentationStyle(ViewController::ModalPresentationStyle::OverCurrentContext);
    }
    // The result is whatever presentViewController returns.
    return host.presentViewController(picker, true);
}

}  // namespace norvi

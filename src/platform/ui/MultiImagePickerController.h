#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PhotoPicker.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Label;
class MultiImagePickerController;

// What a multi-photo picker hands back: photo-library addresses (PhotoLibrary), in the order the person
// picked them. A picker in single selection answers didFinishPickingAsset, one in multiple selection
// didFinishPickingAssets.
class MultiImagePickerControllerDelegate {
public:
    virtual ~MultiImagePickerControllerDelegate() = default;
    virtual void didFinishPickingAssets(MultiImagePickerController&, const std::vector<std::string>& /*assets*/) {}
    virtual void didFinishPickingAsset(MultiImagePickerController&, const std::string& /*asset*/) {}
    virtual void multiImagePickerControllerDidCancel(MultiImagePickerController&) {}
};

// The multi-photo picker stand-in: a screen, presented like the phone's, over the photo library. The photos
// already chosen come pre-selected; a person's choice comes from a test or the console through pick() and
// cancel(), which answer the delegate as the phone would. The picker lets through only what a person could
// choose on it: between the minimum and the maximum in multiple selection, one photo in single selection.
class MultiImagePickerController : public ViewController, public PhotoPicker {
public:
    MultiImagePickerController();
    ~MultiImagePickerController() override;
    std::string className() const override { return "MultiImagePickerController"; }

    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool v) { allowsMultipleSelection_ = v; }
    std::size_t minimumNumberOfSelection() const { return minimum_; }
    void setMinimumNumberOfSelection(std::size_t v) { minimum_ = v; }
    std::size_t maximumNumberOfSelection() const { return maximum_; }
    void setMaximumNumberOfSelection(std::size_t v) { maximum_ = v; }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool v) { showsCancelButton_ = v; }
    // The photos shown as chosen when the picker opens.
    const std::vector<std::string>& selectedAssets() const { return selected_; }
    void setSelectedAssets(std::vector<std::string> assets) { selected_ = std::move(assets); }

    std::shared_ptr<MultiImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MultiImagePickerControllerDelegate> d) { delegate_ = std::move(d); }

    // The person chose these photos: the delegate is told. False, and nobody is told, when the picker would
    // not let the choice through (too few, too many, more than one in single selection) or nobody listens.
    bool pick(const std::vector<std::string>& assets);
    // The person backed out: the delegate is told; without one the picker dismisses itself.
    void cancel();
    // Photos as a person chooses them: each put in the photo library, then picked by its address.
    int maximumPhotoCount() const override;
    bool pickPhotos(const std::vector<std::shared_ptr<Image>>& photos) override;

    void viewDidLoad() override;

private:
    std::string selectionText() const;

    bool allowsMultipleSelection_ = false;
    std::size_t minimum_ = 1;
    std::size_t maximum_ = 0;  // 0: no maximum
    bool showsCancelButton_ = true;
    std::vector<std::string> selected_;
    std::weak_ptr<MultiImagePickerControllerDelegate> delegate_;
    std::shared_ptr<Label> selectionLabel_;
};

}  // namespace norvi

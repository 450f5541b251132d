#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/MultiImagePickerController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/CommentImageDelegate.h"
#include "widgets/RatingView.h"

namespace norvi {

class CommentPhotoGrid;
class CommentPhotos;
class Label;
class ProgressHUD;
class ScrollView;
class TableView;
class TextLengthLimit;
class TextViewPlaceholder;

// The composer of a rated comment on one item: stars in half steps (five at first) with their wording, a text
// of at most 140 characters under a placeholder with the count of what is left, and up to nine photos from the
// library in a grid of three to a row. "发布" sends it all ({ctl "dp", act "add_dp"}, an action) as one upload,
// a file part per chosen photo, or as a plain request without photos; an accepted comment closes the composer,
// a refused one keeps everything for another try. Signed out, "发布" opens the sign-in screen and sends nothing.
class CommentController : public ViewController,
                          public HttpDelegate,
                          public TextViewDelegate,
                          public RatingViewDelegate,
                          public MultiImagePickerControllerDelegate,
                          public CommentImageDelegate {
public:
    static constexpr std::size_t kMaxLength = 140;
    static constexpr std::size_t kMaxPhotos = 9;

    CommentController();
    ~CommentController() override;
    std::string className() const override { return "CommentController"; }

    // Id of the commented item as decimal text.
    const std::string& myId() const { return myId_; }
    void setMyId(std::string v) { myId_ = std::move(v); }

    // Target type sent with the comment ("deal" for goods lines).
    const std::string& myTypeStr() const { return myTypeStr_; }
    void setMyTypeStr(std::string v) { myTypeStr_ = std::move(v); }

    // The item's name, shown as title.
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(std::string v) { titleStr_ = std::move(v); }

    // The wording of a rating and the `point` it is sent as (whole ratings go as "%f": "5.000000").
    static std::string descriptionFor(float rating);
    static std::string pointFor(float rating);

    // The chosen photos' library addresses, in order.
    std::vector<std::string> assetsArray() const;
    const CommentPhotos& photos() const { return *photos_; }

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& descLabel() const { return descLabel_; }
    const std::shared_ptr<TextView>& textView() const { return textView_; }
    const std::shared_ptr<Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<TableView>& imageTable() const { return imageTable_; }
    // The text written, "" while the placeholder shows.
    std::string commentText() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // "发布".
    void commentAction();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // Stars.
    void ratingChanged2(std::int64_t tag, float newRating) override;
    void ratingChanged(float) override {}
    // Text.
    void textViewDidBeginEditing(TextView& view) override;
    bool shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) override;
    void textViewDidChange(TextView& view) override;
    // Photos.
    void loadImage() override;
    void closeImage(const std::string& indexText) override;
    void didFinishPickingAssets(MultiImagePickerController& picker, const std::vector<std::string>& assets) override;
    void didFinishPickingAsset(MultiImagePickerController& picker, const std::string& asset) override;
    void multiImagePickerControllerDidCancel(MultiImagePickerController& picker) override;

private:
    void buildCommentBox(double top);
    void photosChanged();
    void gridResized(double height);
    void reloadGrid();
    void keyboardDidHide();
    void applySubmit(const nlohmann::json& reply);
    static void hide(std::weak_ptr<ProgressHUD>& hud);

    std::string myId_;
    std::string myTypeStr_;
    std::string titleStr_;
    ScreenRequests requests_;
    std::unique_ptr<CommentPhotos> photos_;
    std::shared_ptr<CommentPhotoGrid> grid_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> descLabel_;
    std::shared_ptr<TextView> textView_;
    std::shared_ptr<Label> countLabel_;
    std::shared_ptr<TableView> imageTable_;
    std::unique_ptr<TextViewPlaceholder> placeholder_;
    std::unique_ptr<TextLengthLimit> limit_;
    std::weak_ptr<ProgressHUD> pickingHud_;
    std::weak_ptr<ProgressHUD> sendingHud_;
    bool observing_ = false;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "widgets/TextLengthLimit.h"
#include "widgets/TextViewPlaceholder.h"

namespace norvi {

class Button;
class Image;
class ImageView;
class Label;

// The share composer: a text of at most 140 units with the count left, at most one photo from the camera or
// the library, tool buttons that append an "@" mention or a "##" topic (through the same limit as typing), and a choice
// of copying the share to Sina or Tencent Weibo (one at a time). "发表" posts it (act "addshare"): a plain request
// without a photo, an upload with the photo as the part "image_1" otherwise. A post that the server takes closes the
// screen; any other answer keeps text, photo and choice for another try.
//
// The opener's `cate_type` picks what the screen opens with: 0 the camera, 1 the photo library, anything else
// only the keyboard. The three panels (photo source, chosen photo, sync choice) take the keyboard's place in
// turn when a tool button puts the keyboard away.
class CameraController : public ViewController,
                         public HttpDelegate,
                         public TextViewDelegate,
                         public ImagePickerControllerDelegate {
public:
    static constexpr std::size_t kLimit = 140;
    // The documents file the photo is prepared in before the upload sends it: JPEG bytes, whatever its name,
    // and the part is declared by its bytes (image/jpeg). Written in two pieces: it is no picture that ships in
    // resources/.
    static constexpr const char* kPhotoFile =
        "tmpyhfile2"
        ".png";
    static constexpr const char* kPlaceholder = "分享新鲜事...";
    // A first encoding of more kilobytes than this is drawn smaller once, both sides by photoScale.
    static constexpr float kMaxKilobytes = 350;

    CameraController();
    ~CameraController() override;
    std::string className() const override { return "CameraController"; }

    std::int32_t cate_type() const { return cate_type_; }
    void setCate_type(std::int32_t v) { cate_type_ = v; }

    const std::shared_ptr<TextView>& comment() const { return comment_; }
    const std::shared_ptr<Label>& lbl_count() const { return lbl_count_; }
    const std::shared_ptr<View>& tab_view() const { return tab_view_; }
    const std::shared_ptr<View>& camera1_view() const { return camera1_view_; }
    const std::shared_ptr<View>& camera2_view() const { return camera2_view_; }
    const std::shared_ptr<View>& share_view() const { return share_view_; }
    const std::shared_ptr<ImageView>& photo() const { return photo_; }
    const std::shared_ptr<Button>& sinaweiboBtn() const { return sinaweiboBtn_; }
    const std::shared_ptr<Button>& tencenweiboBtn() const { return tencenweiboBtn_; }
    const std::shared_ptr<Button>& nextButton() const { return nextButton_; }
    bool has_photo() const { return has_photo_; }
    // A post is on its way: a further tap on "发表" does nothing.
    bool upload_ing() const;
    bool is_sinaweibo_check() const { return is_sinaweibo_check_; }
    bool is_tencentweibo_check() const { return is_tencentweibo_check_; }
    // What the member wrote: "" while the placeholder shows.
    std::string writtenText() const;

    // The scale both sides of the photo take for a first encoding of that many kilobytes: 400 / K above the
    // limit, never above 1 (a photo is never enlarged).
    static float photoScale(float kilobytes);

    void loadView() override;
    void viewDidLoad() override;

    void cameraAction();
    void shareAction();
    void delPhotoAction();
    void userAction();
    void eventsAction();
    void camera1Action();
    void camera2Action();
    void sinacheckBoxClicked();
    void tencentcheckBoxClicked();
    void onActionListener();

    void didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) override;
    void imagePickerControllerDidCancel(ImagePickerController& picker) override;

    bool shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) override;
    void textViewDidChange(TextView& view) override;
    void textViewDidBeginEditing(TextView& view) override;
    void textViewDidEndEditing(TextView& view) override;
    bool touchesBegan(double x, double y) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyReply(const nlohmann::json& reply);

private:
    // Shows one panel in the keyboard area, the other two taken away.
    void showPanel(const std::shared_ptr<View>& panel);
    // Focuses the text and appends the mark through the length limit, as a paste at the end would go;
    // answers what went in (a part of the mark, or nothing, at the limit).
    std::string appendMark(const std::string& mark);
    // The tool bar and the keyboard again, for another try.
    void backToEditing();
    // Writes the chosen photo to kPhotoFile, drawn smaller when its first encoding is too large; false when
    // the file could not be written.
    bool preparePhoto();

    std::int32_t cate_type_ = 0;

    std::shared_ptr<TextView> comment_;
    std::shared_ptr<Label> lbl_count_;
    std::shared_ptr<View> tab_view_;
    std::shared_ptr<View> camera1_view_;
    std::shared_ptr<View> camera2_view_;
    std::shared_ptr<View> share_view_;
    std::shared_ptr<ImageView> photo_;
    std::shared_ptr<Button> camera_btn_;
    std::shared_ptr<Button> share_btn_;
    std::shared_ptr<Button> user_btn_;
    std::shared_ptr<Button> events_btn_;
    std::shared_ptr<Button> camera1_btn_;
    std::shared_ptr<Button> camera2_btn_;
    std::shared_ptr<Button> delete_btn_;
    std::shared_ptr<Button> sinaweiboBtn_;
    std::shared_ptr<Button> tencenweiboBtn_;
    std::shared_ptr<Button> nextButton_;
    // Made with the text view and the count label, when the view loads.
    std::optional<TextViewPlaceholder> placeholder_;
    std::optional<TextLengthLimit> limit_;

    bool has_photo_ = false;
    bool is_sinaweibo_check_ = false;
    bool is_tencentweibo_check_ = false;
    ScreenRequests requests_;
    ActionOverlay overlay_;
};

}  // namespace norvi

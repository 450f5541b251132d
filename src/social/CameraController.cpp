/*
 * Composes a new share, made of text, an optional photo and at most one of two sync targets, and
 * posts it as the addshare act. loadView builds the text view, the count label, a tool bar of four
 * buttons and three panels kept off screen. viewDidLoad adds the placeholder and the length limit,
 * puts the bar above the keyboard and the panels under it, and by cate_type_ may open the camera
 * or album at once. showPanel keeps at most one panel on screen. onActionListener sends the post
 * either plainly or as an upload of a JPEG written to kPhotoFile, and requestDone routes the reply
 * to applyReply.
 */
#include "social/CameraController.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/PhotoFile.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "widgets/PhotoSourceSheet.h"

namespace norvi {

namespace {

// Act only, never cached; with a photo it goes as an upload.
constexpr auto kAddShare = ServerCall::action("", "addshare");
// The part the photo travels in.
constexpr const char* kSharePhotoPart = "image_1";
// The encoder's best quality: the photo goes out as taken, only the size rule shrinks it.
constexpr int kShareJpegQuality = 100;
// The size photoScale aims for once a photo is over kMaxKilobytes.
constexpr float kShareTargetKilobytes = 400;

// The layout the tool bar and the panels assume: a 460-point view over a 216-point keyboard.
constexpr double kComposerViewHeight = 460;
constexpr double kComposerKeyboard = 216;
constexpr double kComposerBarHeight = 44;

std::shared_ptr<Button> composerButton(const Rect& frame, const std::string& title, std::function<void()> action) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::gray(0.24), ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
    return button;
}

// A composer action through a weak hold, so that a button outliving the screen calls nothing.
std::function<void()> composerCall(const std::weak_ptr<CameraController>& weak, void (CameraController::*action)()) {
    // Calls the member through a pointer-to-member on the locked screen, or does nothing once the
    // screen is gone.
    return [weak, action] {
        if (auto composer = weak.lock()) ((*composer).*action)();
    };
}

// Redraws the photo at scale times its size, in a context of scale 1.0. A result under 1 point on
// either side gives null; for example, 1000×1 at 0.5 gives 500×0.5.
std::shared_ptr<Image> drawnAtScale(const Image& photo, float scale) {
    const Size size(photo.size().width * scale, photo.size().height * scale);
    if (size.width < 1 || size.height < 1) return nullptr;
    GraphicsContext context(size, 1.0);
    context.drawImage(photo, Rect(0, 0, size.width, size.height));
    return context.snapshot();
}

}  // namespace

CameraController::CameraController() = default;

CameraController::~CameraController() = default;

float CameraController::photoScale(float kilobytes) {
    // The negated comparison also returns 1 for a NaN size.
    if (!(kilobytes > kMaxKilobytes)) return 1.0f;
    // The scale applies to each side: 1600 KB gives 400/1600 = 0.25, which leaves a sixteenth of
    // the pixels.
    return std::min(1.0f, kShareTargetKilobytes / kilobytes);
}

// Empty until viewDidLoad makes the placeholder helper.
std::string CameraController::writtenText() const { return placeholder_ ? placeholder_->text() : std::string(); }

void CameraController::loadView() {
    const double width = Screen::main().bounds().width();
    auto root = std::make_shared<View>(Rect(0, 0, width, Screen::main().applicationFrame().height()));
    root->setBackgroundColor(Color::white());
    const std::weak_ptr<CameraController> weak = self<CameraController>();

    comment_ = std::make_shared<TextView>(Rect(5, 5, width - 10, 120));
    comment_->setFont(Font::systemFont(16));
    root->addSubview(comment_);
    lbl_count_ = std::make_shared<Label>(Rect(width - 70, 128, 60, 20));
    lbl_count_->setFont(Font::systemFont(14));
    lbl_count_->setTextColor(Color::gray(0.6));
    lbl_count_->setTextAlignment(TextAlignment::Right);
    root->addSubview(lbl_count_);

    // Placed at y 150 for now; viewDidLoad moves it above the keyboard.
    tab_view_ = std::make_shared<View>(Rect(0, 150, width, kComposerBarHeight));
    tab_view_->setBackgroundColor(Color::gray(0.95));
    camera_btn_ = composerButton(Rect(10, 7, 50, 30), "图片", composerCall(weak, &CameraController::cameraAction));
    share_btn_ = composerButton(Rect(70, 7, 50, 30), "同步", composerCall(weak, &CameraController::shareAction));
    user_btn_ = composerButton(Rect(130, 7, 40, 30), "@", composerCall(weak, &CameraController::userAction));
    events_btn_ = composerButton(Rect(180, 7, 40, 30), "#", composerCall(weak, &CameraController::eventsAction));
    for (const auto& button : {camera_btn_, share_btn_, user_btn_, events_btn_}) tab_view_->addSubview(button);
    root->addSubview(tab_view_);

    // The panels wait off screen until a tool button shows one.
    camera1_view_ = std::make_shared<View>(Rect(0, 0, width, kComposerKeyboard));
    camera1_btn_ = composerButton(Rect(20, 20, 130, 40), "拍照", composerCall(weak, &CameraController::camera1Action));
    camera2_btn_ = composerButton(Rect(170, 20, 130, 40), "相册", composerCall(weak, &CameraController::camera2Action));
    camera1_view_->addSubview(camera1_btn_);
    camera1_view_->addSubview(camera2_btn_);

    camera2_view_ = std::make_shared<View>(Rect(0, 0, width, kComposerKeyboard));
    photo_ = std::make_shared<ImageView>(Rect(20, 20, 120, 120));
    camera2_view_->addSubview(photo_);
    delete_btn_ = composerButton(Rect(160, 20, 60, 30), "删除", composerCall(weak, &CameraController::delPhotoAction));
    camera2_view_->addSubview(delete_btn_);

    share_view_ = std::make_shared<View>(Rect(0, 0, width, kComposerKeyboard));
    sinaweiboBtn_ =
        composerButton(Rect(20, 20, 130, 40), "新浪微博", composerCall(weak, &CameraController::sinacheckBoxClicked));
    tencenweiboBtn_ = composerButton(Rect(170, 20, 130, 40), "腾讯微博",
                                     composerCall(weak, &CameraController::tencentcheckBoxClicked));
    for (const auto& button : {sinaweiboBtn_, tencenweiboBtn_}) {
        // Only the selected one of the two sync buttons shows in the accent colour.
        button->setTitleColor(Theme::accent(), ControlState::Selected);
        share_view_->addSubview(button);
    }
    setView(root);
}

void CameraController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    setTitle(std::string());

    nextButton_ = std::make_shared<Button>(Rect(0, 0, 50, 30));
    nextButton_->setTitle(std::string("发表"), ControlState::Normal);
    nextButton_->titleLabel()->setFont(Font::systemFont(16));
    const std::weak_ptr<CameraController> weak = self<CameraController>();
    nextButton_->addTarget(
        [weak](Control&) {
            if (auto composer = weak.lock()) composer->onActionListener();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(nextButton_));

    // The delegate first: editing that begins on the placeholder clears it.
    placeholder_.emplace(comment_, kPlaceholder);
    limit_.emplace(kLimit, lbl_count_);
    limit_->showRemaining("");
    comment_->setDelegate(weakSelf<TextViewDelegate>());
    comment_->becomeFirstResponder();

    // There is no photo until the picker gives one; cameraAction reads this flag to pick the
    // panel.
    has_photo_ = false;
    photo_->setBorderWidth(1.0);
    photo_->setBorderColor(Color::gray(0.85, 1.0));

    Rect bar = tab_view_->frame();
    // With a navigation height of 44, the bar's y is 460 − 44 − 216 − 44 = 156. The panels then
    // start at 200 and end at 416, the 460-point view less that height.
    bar.origin.y =
        kComposerViewHeight - bar.height() - kComposerKeyboard - GlobalVariables::sharedInstance().nav_heigth();
    tab_view_->setFrame(bar);
    Rect panel = camera1_view_->frame();
    panel.origin.y = bar.y() + bar.height();
    for (const auto& view : {camera1_view_, camera2_view_, share_view_}) view->setFrame(panel);

    is_sinaweibo_check_ = false;
    is_tencentweibo_check_ = false;
    // A cate_type_ of 0 opens the camera sheet at once and 1 opens the album. Any other value
    // leaves the source panel closed until a tool button is tapped.
    if (cate_type_ == 0) {
        cameraAction();
        camera1Action();
    } else if (cate_type_ == 1) {
        cameraAction();
        camera2Action();
    }
}

// Removes the other two panels, drops the keyboard so the panel takes its place, and adds the
// chosen one.
void CameraController::showPanel(const std::shared_ptr<View>& panel) {
    for (const auto& other : {camera1_view_, camera2_view_, share_view_})
        if (other != panel) other->removeFromSuperview();
    comment_->resignFirstResponder();
    view()->addSubview(panel);
}

// A chosen photo shows its preview with the delete button; without one, the panel shows the camera
// and album buttons.
void CameraController::cameraAction() { showPanel(has_photo_ ? camera2_view_ : camera1_view_); }

void CameraController::shareAction() { showPanel(share_view_); }

void CameraController::delPhotoAction() {
    photo_->setImage(nullptr);
    has_photo_ = false;
    cameraAction();
}

void CameraController::userAction() {
    appendMark("@");
    // The caret goes to the end of the text, after the mark or wherever the limit stopped it.
    comment_->setSelectedRange(TextRange{utf16Length(comment_->text()), 0});
}

void CameraController::eventsAction() {
    // appendMark returns what the limit let in. With "ab" the text becomes "ab##", the end is 4
    // and the caret goes to 3.
    const bool whole = appendMark("##") == "##";
    // Lengths are counted in UTF-16 units, the same units the ranges here use.
    const std::size_t end = utf16Length(comment_->text());
    // Between the two marks, where the topic is typed; at the end when the limit let in less.
    comment_->setSelectedRange(TextRange{whole ? end - 1 : end, 0});
}

// Appends through the limit, so a mark counts against kLimit like typed text and may be cut short.
// The return value is the part that went in.
std::string CameraController::appendMark(const std::string& mark) {
    comment_->becomeFirstResponder();
    // The wording gives way as when editing begins, should the text view already be editing.
    placeholder_->didBeginEditing();
    return limit_->insert(*comment_, TextRange{utf16Length(comment_->text()), 0}, mark);
}

void CameraController::camera1Action() {
    PhotoSourceSheet::present(*this, ImagePickerController::SourceType::Camera,
                              weakSelf<ImagePickerControllerDelegate>());
}

void CameraController::camera2Action() {
    PhotoSourceSheet::present(*this, ImagePickerController::SourceType::SavedPhotosAlbum,
                              weakSelf<ImagePickerControllerDelegate>());
}

void CameraController::sinacheckBoxClicked() {
    sinaweiboBtn_->setSelected(true);
    tencenweiboBtn_->setSelected(false);
    // One target at a time, as the buttons show.
    is_sinaweibo_check_ = true;
    is_tencentweibo_check_ = false;
}

void CameraController::tencentcheckBoxClicked() {
    tencenweiboBtn_->setSelected(true);
    sinaweiboBtn_->setSelected(false);
    is_tencentweibo_check_ = true;
    is_sinaweibo_check_ = false;
}

// True only while an addshare act is in flight; onActionListener reads it to refuse a second post.
bool CameraController::upload_ing() const { return requests_.isActionInFlight(kAddShare); }

void CameraController::onActionListener() {
    // Turned away before the photo file, which a post on its way is still sending, is written again.
    if (upload_ing()) return;
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(self<ViewController>());
        return;
    }
    const std::string text = writtenText();
    if (text.empty()) {
        NorviMessage::alert("评论为空,不能提交");
        return;
    }
    // Shows a panel, which also drops the keyboard, before the overlay comes up.
    cameraAction();
    overlay_.show(view());
    const nlohmann::json args = {{"content", text},
                                 {"source", "iPhone客户端"},
                                 {"pub_out_check", "1"},
                                 {"type", "ios"},
                                 {"is_syn_sina", is_sinaweibo_check_ ? "1" : "0"},
                                 {"is_syn_tencent", is_tencentweibo_check_ ? "1" : "0"}};
    // Without a photo, the args go as a plain act.
    if (!has_photo_) {
        requests_.send(kAddShare, args);
        return;
    }
    if (!preparePhoto()) {
        overlay_.hide();
        NorviMessage::alert("存储临时文件失败");
        return;
    }
    // With a photo, the same args become the request body and the file goes as part image_1. The
    // upload is sent only if a request object for the act exists.
    nlohmann::json dict = kAddShare.request(args);
    if (auto* object = requests_.objectFor(kAddShare))
        object->startAsynImageResponse(dict, Paths::document(kPhotoFile), kSharePhotoPart);
}

// Writes the full-quality JPEG first. If photoScale finds it too big, it redraws the photo smaller
// and overwrites the file; a 2048 KB photo over kMaxKilobytes gets a scale of 400/2048 ≈ 0.195 per
// side. Any empty encoding, failed redraw or failed write returns false.
bool CameraController::preparePhoto() {
    const auto image = photo_->image();
    std::vector<std::uint8_t> jpeg = image ? image->jpegData(kShareJpegQuality) : std::vector<std::uint8_t>{};
    // A failed write would leave an earlier post's photo in the file: this post's own bytes or nothing.
    if (jpeg.empty() || !PhotoFile::write(kPhotoFile, jpeg)) return false;
    const float scale = photoScale(static_cast<float>(jpeg.size()) * (1.0f / 1024.0f));
    if (scale >= 1.0f) return true;
    const auto smaller = drawnAtScale(*image, scale);
    jpeg = smaller ? smaller->jpegData(kShareJpegQuality) : std::vector<std::uint8_t>{};
    return !jpeg.empty() && PhotoFile::write(kPhotoFile, jpeg);
}

void CameraController::didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) {
    // Only images are taken, the edited version before the original. Other media and an empty pick
    // leave the photo as it was, and the picker is dismissed in every case.
    if (info.mediaType == ImagePickerController::kMediaTypeImage) {
        auto image = info.editedImage ? info.editedImage : info.originalImage;
        if (image) {
            photo_->setImage(image);
            has_photo_ = true;
            cameraAction();
        }
    }
    picker.dismissViewController(true);
}

void CameraController::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewController(true);
}

bool CameraController::shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) {
    return limit_->shouldChange(view, range, replacement);
}

void CameraController::textViewDidChange(TextView& view) { limit_->textChanged(view); }

void CameraController::textViewDidBeginEditing(TextView&) { placeholder_->didBeginEditing(); }

void CameraController::textViewDidEndEditing(TextView&) { placeholder_->didEndEditing(); }

// Any touch on the screen drops the keyboard and is reported as handled.
bool CameraController::touchesBegan(double, double) {
    comment_->resignFirstResponder();
    return true;
}

void CameraController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The overlay is told of the reply first, with the request set passed in, for a reply and a
    // failure alike.
    overlay_.replied(requests_);
    // The one act the screen sends.
    static const ReplyRoutes<CameraController> routes{{{"", "", &CameraController::applyReply}}, NoReply::alert()};
    // With no reply, editing comes back before the no-reply branch of the routes runs.
    if (!reply) backToEditing();
    routes.dispatch(*this, reply);
}

void CameraController::applyReply(const nlohmann::json& reply) {
    // The server's info text is shown whatever the outcome.
    NorviMessage::alert(toString(reply, "info"));
    // A return of 1 closes the composer; anything else gives the text back for another try.
    if (toInt(reply, "return") == 1) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    backToEditing();
}

void CameraController::backToEditing() {
    tab_view_->setHidden(false);
    comment_->becomeFirstResponder();
}

}  // namespace norvi

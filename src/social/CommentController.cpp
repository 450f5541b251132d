/*
 * Rates and comments a place: stars with a word for them, a text under a length limit with a
 * placeholder and a remaining count, and picked photos shown in a table that grows with them. The
 * photos live in CommentPhotos, which calls photosChanged on each change; CommentPhotoGrid draws
 * them and reports its height to gridResized. "发布" sends act add_dp of ctl dp: a plain request
 * without photos or, with photos, their written files as parts of it. requestDone hides the
 * overlay and routes the reply to applySubmit, which closes the screen on status 1. The
 * keyboard-hide notification is observed only between viewWillAppear and viewWillDisappear.
 */
#include "social/CommentController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "social/CommentImageCell.h"
#include "social/CommentPhotoGrid.h"
#include "social/CommentPhotos.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/ScreenButton.h"
#include "widgets/TextLengthLimit.h"
#include "widgets/TextViewPlaceholder.h"

namespace norvi {

namespace {

// The comment with its rating, text and photos; the photos travel as file parts of the same request.
constexpr auto kAddComment = ServerCall::action("dp", "add_dp");

constexpr const char* kCommentWording = "（最多评论140字符，您的评价将是其他用户的重要参考）说说商家的服务亮点和不足吧";
constexpr double kTitleBandHeight = 60;
constexpr double kStarsTop = kTitleBandHeight + 15;
constexpr double kStarsHeight = 40;
constexpr double kDescHeight = 21;
constexpr double kCommentBoxHeight = 100;

}  // namespace

// The photo store is made with the screen, so assetsArray works before the view loads; its change
// callback runs photosChanged on this controller.
CommentController::CommentController() : photos_(std::make_unique<CommentPhotos>([this] { photosChanged(); })) {}

CommentController::~CommentController() {
    // Covers a screen destroyed while still registered, when viewWillDisappear never ran after the
    // last viewWillAppear.
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
}

// Ratings are checked in rising bands: 0.5 or 1 gives "差", 2.5 gives "好", 3.5 gives "很好", anything
// above 4 gives "非常好".
std::string CommentController::descriptionFor(float rating) {
    if (rating <= 1) return "差";
    if (rating <= 2) return "一般";
    if (rating <= 3) return "好";
    if (rating <= 4) return "很好";
    return "非常好";
}

// Half steps round up: 1.5 gives "2" and 4.5 gives "5". Anything else above 1 is printed with
// "%f", so 3 gives "3.000000".
std::string CommentController::pointFor(float rating) {
    if (rating <= 1) return "1";
    if (rating == 1.5f) return "2";
    if (rating == 2.5f) return "3";
    if (rating == 3.5f) return "4";
    if (rating == 4.5f) return "5";
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(rating));
    return text;
}

std::vector<std::string> CommentController::assetsArray() const { return photos_->assets(); }

// Empty until buildCommentBox has made the placeholder.
std::string CommentController::commentText() const { return placeholder_ ? placeholder_->text() : std::string(); }

// ---------------------------------------------------------------------------------------------------------
// Building

void CommentController::loadView() {
    auto root = std::make_shared<View>(Screen::main().bounds());
    setView(root);
}

void CommentController::viewDidLoad() {
    // Set first, so the reply to a send made from this screen reaches requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    const Rect bounds = Screen::main().bounds();
    const double W = bounds.width();

    auto publish = ScreenButton::titled(Rect(0, 0, 60, 28), "发布", 16);
    ScreenButton::onTap(*publish, weakSelf<CommentController>(), &CommentController::commentAction);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(publish));

    // The content starts 200 points tall; gridResized grows it once the photo table knows its
    // height.
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, W, view()->frame().height()));
    scrollView_->setContentSize(Size(W, 200));
    view()->addSubview(scrollView_);

    auto band = std::make_shared<View>(Rect(0, 0, W, kTitleBandHeight));
    band->setBackgroundColor(Color::rgb(254, 241, 216));
    titleLabel_ = homerow::makeLabel(Rect(5, 5, W - 10, 50), 15, Color::rgb(227, 152, 78));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(titleStr_);
    band->addSubview(titleLabel_);
    scrollView_->addSubview(band);

    // The stars size themselves to their pictures; the rows below keep their places.
    ratingView_ = std::make_shared<RatingView>(Rect((W - 180) / 2, kStarsTop, 180, kStarsHeight));
    // The rating view's delegate is this controller, so star changes arrive at ratingChanged2.
    ratingView_->setImagesDeselected("3.png", std::string("5.png"), "5.png", true, weakSelf<RatingViewDelegate>());
    scrollView_->addSubview(ratingView_);

    // With a 60-point band, descTop is 75 + 40 + 20 = 135, boxTop below is 135 + 21 + 20 = 176,
    // and the photo table starts at 176 + 100 + 10 = 286.
    const double descTop = kStarsTop + kStarsHeight + 20;
    descLabel_ = homerow::makeLabel(Rect(0, descTop, W, kDescHeight), 15, Color::gray(0.4), TextAlignment::Center);
    scrollView_->addSubview(descLabel_);
    // Set after descLabel_ exists: ratingChanged2 writes the word only when both the stars and the
    // label are there. The screen opens at 5 stars.
    ratingView_->displayRating(5);

    const double boxTop = descTop + kDescHeight + 20;
    buildCommentBox(boxTop);

    imageTable_ = std::make_shared<TableView>(Rect(0, boxTop + kCommentBoxHeight + 10, W, 100));
    imageTable_->setBackgroundColor(Color::white());
    imageTable_->setSeparatorStyle(TableView::SeparatorStyle::None);
    imageTable_->setBounces(false);
    imageTable_->setRowHeight(CommentImageCell::kHeight);
    // The grid reads the same CommentPhotos the controller sends from, and hands each new table
    // height to gridResized.
    grid_ = std::make_shared<CommentPhotoGrid>(*photos_, weakSelf<CommentImageDelegate>(),
                                               [this](double height) { gridResized(height); });
    imageTable_->setDataSource(grid_);
    imageTable_->setDelegate(grid_);
    scrollView_->addSubview(imageTable_);
    imageTable_->reloadData();

    view()->setBackgroundColor(Color::gray(0.91));
}

void CommentController::buildCommentBox(double top) {
    const double W = Screen::main().bounds().width();
    auto box = std::make_shared<View>(Rect(0, top, W, kCommentBoxHeight));
    box->setBackgroundColor(Color::white());
    textView_ = std::make_shared<TextView>(Rect(2, 2, W - 4, kCommentBoxHeight - 4));
    textView_->setFont(Font::systemFont(14));
    textView_->setDelegate(weakSelf<TextViewDelegate>());
    box->addSubview(textView_);
    // The placeholder must exist before the first editing callback, since textViewDidBeginEditing
    // calls it unchecked.
    placeholder_ =
        std::make_unique<TextViewPlaceholder>(textView_, kCommentWording, Color::lightGray(), Color::black());
    countLabel_ = homerow::makeLabel(Rect(W - 35, 80, 40, 20), 15, Color::gray(0.4));
    box->addSubview(countLabel_);
    // The limit writes the remaining count into countLabel_; showRemaining("") fills it for the
    // empty text at once.
    limit_ = std::make_unique<TextLengthLimit>(kMaxLength, countLabel_);
    limit_->showRemaining("");
    scrollView_->addSubview(box);
}

void CommentController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // observing_ keeps a second appearance from adding the observer twice.
    if (observing_) return;
    observing_ = true;
    auto weak = weakSelf<CommentController>();
    NotificationCenter::defaultCenter().addObserver(this, Keyboard::DidHideNotification, [weak](const Notification&) {
        if (auto s = weak.lock()) s->keyboardDidHide();
    });
}

void CommentController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (!observing_) return;
    observing_ = false;
    // Only the keyboard-hide observer goes, and observing_ drops so the destructor and a later
    // appearance see it gone.
    NotificationCenter::defaultCenter().removeObserver(this, Keyboard::DidHideNotification);
}

// ---------------------------------------------------------------------------------------------------------
// Stars and text

void CommentController::ratingChanged2(std::int64_t, float) {
    // The reported value is ignored; the word comes from the rating the view holds now.
    if (descLabel_ && ratingView_) descLabel_->setText(descriptionFor(ratingView_->rating()));
}

void CommentController::textViewDidBeginEditing(TextView&) { placeholder_->didBeginEditing(); }

bool CommentController::shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) {
    return limit_->shouldChange(view, range, replacement);
}

void CommentController::textViewDidChange(TextView& view) { limit_->textChanged(view); }

// The placeholder comes back when the keyboard has gone, not at each end of editing.
void CommentController::keyboardDidHide() {
    if (placeholder_) placeholder_->didEndEditing();
}

// ---------------------------------------------------------------------------------------------------------
// Photos

void CommentController::loadImage() {
    auto picker = std::make_shared<MultiImagePickerController>();
    picker->setDelegate(weakSelf<MultiImagePickerControllerDelegate>());
    picker->setShowsCancelButton(true);
    picker->setAllowsMultipleSelection(true);
    picker->setMinimumNumberOfSelection(1);
    // The current photos come preselected, so a finished pick stands for the whole new set that
    // replace takes.
    picker->setMaximumNumberOfSelection(kMaxPhotos);
    picker->setSelectedAssets(photos_->assets());
    auto stack = NavigationController::withRoot(picker);
    presentViewController(stack, true);
}

void CommentController::didFinishPickingAssets(MultiImagePickerController& picker,
                                               const std::vector<std::string>& assets) {
    // Any overlay of an earlier pick goes first. A new one shows only when something was picked,
    // and stays until photosChanged sees every photo arrived.
    hide(pickingHud_);
    if (!assets.empty()) {
        auto hud = ProgressHUD::showHUDAddedTo(view(), true);
        hud->setRemoveFromSuperViewOnHide(true);
        pickingHud_ = hud;
    }
    photos_->replace(assets);
    auto weak = weakSelf<CommentController>();
    // The grid reloads after the picker has gone; the weak reference leaves a screen closed
    // meanwhile untouched.
    picker.dismissViewController(true, [weak] {
        if (auto s = weak.lock()) s->reloadGrid();
    });
}

// A single pick, or a cancel, only dismisses the picker; the photos stay as they were.
void CommentController::didFinishPickingAsset(MultiImagePickerController& picker, const std::string&) {
    picker.dismissViewController(true);
}

void CommentController::multiImagePickerControllerDidCancel(MultiImagePickerController& picker) {
    picker.dismissViewController(true);
}

void CommentController::closeImage(const std::string& indexText) {
    // The index comes as text; a negative value removes nothing.
    const std::int32_t index = textIntValue(indexText);
    if (index < 0) return;
    photos_->remove(static_cast<std::size_t>(index));
}

void CommentController::photosChanged() {
    // The overlay of a pick stays until every picked photo has arrived or failed.
    if (photos_->allArrived()) hide(pickingHud_);
    reloadGrid();
}

void CommentController::reloadGrid() {
    if (imageTable_) imageTable_->reloadData();
}

// The scroll content ends 80 points below the table: a table at 286 that grows to 100 gives a
// content height of 466.
void CommentController::gridResized(double height) {
    Rect frame = imageTable_->frame();
    frame.size.height = height;
    imageTable_->setFrame(frame);
    scrollView_->setContentSize(Size(scrollView_->contentSize().width, frame.origin.y + height + 80));
}

// ---------------------------------------------------------------------------------------------------------
// Sending

void CommentController::commentAction() {
    // "发布" sits in the bar, beside the overlays. A second tap while the comment is on its way sends nothing; it
    // is turned away here, before the photos are written again to the files that comment is still sending. A
    // tap before every picked photo is prepared would send fewer photos than the grid shows.
    if (requests_.isActionInFlight(kAddComment) || !photos_->allArrived()) return;
    // Without a login, the login screen is pushed with a back button and nothing is sent; without
    // a navigation controller, the tap does nothing at all.
    auto nav = navigationController();
    if (!GlobalVariables::sharedInstance().is_login()) {
        auto login = std::make_shared<LoginController>();
        login->setIsShowBack(true);
        if (nav) nav->pushViewController(login, true);
        return;
    }
    // Closes the keyboard, so the typed text is complete before it is read into the request.
    view()->endEditing(true);
    // Any earlier sending overlay is taken away first, so only one shows.
    hide(sendingHud_);
    auto hud = ProgressHUD::showHUDAddedTo(view(), true);
    hud->setRemoveFromSuperViewOnHide(true);
    sendingHud_ = hud;

    // The point comes from pointFor; 4.5 stars send "5".
    nlohmann::json dict = kAddComment.request({{"data_id", myId_},
                                               {"type", myTypeStr_},
                                               {"point", pointFor(ratingView_->rating())},
                                               {"content", commentText()}});
    // Without photos the comment goes as a plain request through requests_.
    if (photos_->count() == 0) {
        requests_.send(kAddComment, dict);
        return;
    }
    const auto files = photos_->writeFiles();
    // When the photo files cannot be written, the overlay goes, an alert shows and nothing is
    // sent.
    if (!files) {
        hide(sendingHud_);
        NorviMessage::alert("图片保存失败");
        return;
    }
    if (auto* object = requests_.objectFor(kAddComment)) object->startAsynImageResponse(dict, *files);
}

void CommentController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once; only an add_dp reply reaches applySubmit, and a missing reply goes to the alert
    // of NoReply.
    static const ReplyRoutes<CommentController> routes{
        {{kAddComment.ctl, kAddComment.act, &CommentController::applySubmit}}, NoReply::alert()};
    // The overlay goes on any reply or error, before routing.
    hide(sendingHud_);
    routes.dispatch(*this, reply);
}

void CommentController::applySubmit(const nlohmann::json& reply) {
    // The server's info shows either way; only status 1 closes the screen, so on any other status
    // the text, stars and photos stay for another try.
    NorviMessage::alertMesssageNoBtn(toString(reply, "info"), view());
    if (toInt(reply, "status") != 1) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Works on an overlay already gone; the reset makes a later hide of the same slot do nothing.
void CommentController::hide(std::weak_ptr<ProgressHUD>& hud) {
    if (auto shown = hud.lock()) shown->hide(true);
    hud.reset();
}

}  // namespace norvi

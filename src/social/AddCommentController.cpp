/*
 * Collects a reply text and either hands it to the delegate or posts it to one of three server
 * acts, picked by the target ids. loadView builds the text view, the count label and the bar.
 * viewDidLoad wires the publish button, seeds the text, adds the repost check box and lifts the
 * bar above the keyboard. onActionListener checks the send, hides the bar behind a progress
 * overlay and sends. requestDone drops the overlay and routes the reply to applyReply, which
 * schedules add_done after kCloseDelay or returns to editing.
 */
#include "social/AddCommentController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "social/AddCommentDelegate.h"
#include "widgets/BECheckBox.h"

namespace norvi {

namespace {

// The act follows the target: a coupon, an event, else a share or a reply. Act only, never cached.
constexpr auto kAddComment = ServerCall::action("", "addcomment");
constexpr auto kAddEventComment = ServerCall::action("", "addeventcomment");
constexpr auto kSaveYouhuiComment = ServerCall::action("", "save_youhui_comment");

constexpr double kBarHeight = 44;
constexpr double kKeyboardHeight = 216;

// Decimal text of an id, so an unset id goes out as "0". The 16 bytes hold the longest 32-bit
// value, "-2147483648", and its terminator.
std::string composerNumber(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

AddCommentController::AddCommentController() = default;

AddCommentController::~AddCommentController() = default;

void AddCommentController::loadView() {
    auto root =
        std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), Screen::main().applicationFrame().height()));
    root->setBackgroundColor(Color::white());
    comment_ = std::make_shared<TextView>(Rect(5, 5, 310, 120));
    comment_->setFont(Font::systemFont(16));
    root->addSubview(comment_);
    lbl_count_ = std::make_shared<Label>(Rect(250, 128, 60, 20));
    lbl_count_->setFont(Font::systemFont(14));
    lbl_count_->setTextColor(Color::gray(0.6));
    lbl_count_->setTextAlignment(TextAlignment::Right);
    root->addSubview(lbl_count_);
    // Made here, once the count label exists. The text view callbacks that dereference it can only
    // come from comment_, which is made in this same method.
    limit_.emplace(kLimit, lbl_count_);
    // Placed at the top for now; viewDidLoad moves it above the keyboard.
    tab_view_ = std::make_shared<View>(Rect(0, 0, root->bounds().width(), kBarHeight));
    tab_view_->setBackgroundColor(Color::gray(0.24));
    root->addSubview(tab_view_);
    setView(root);
}

void AddCommentController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    requests_.setDelegate(weakSelf<HttpDelegate>());
    setTitle(std::string("评论"));

    auto publish = std::make_shared<Button>(Rect(0, 0, 50, 30));
    // The title is chosen once here, so ids set after the view loads do not change it.
    publish->setTitle(std::string(hasTarget() ? "发布" : "确定"), ControlState::Normal);
    publish->titleLabel()->setFont(Font::systemFont(16));
    // The view tree owns the button and its closure, so a strong capture would keep the screen
    // alive. A tap after the screen is gone does nothing.
    const std::weak_ptr<AddCommentController> weak = self<AddCommentController>();
    publish->addTarget(
        [weak](Control&) {
            if (auto screen = weak.lock()) screen->onActionListener();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(publish));

    // The typed text goes after the opener's text, where a new text view types.
    comment_->setText(re_comment_.value_or(""));
    comment_->setDelegate(weakSelf<TextViewDelegate>());
    comment_->becomeFirstResponder();

    is_sync_ = std::make_shared<BECheckBox>(Rect(10, 7, 150, 30));
    is_sync_->setTitle(std::string(" 转发给我的粉丝"), ControlState::Normal);
    is_sync_->setTitleColor(Color::white(), ControlState::Normal);
    is_sync_->titleLabel()->setFont(Font::systemFont(16));
    // Starts checked, so is_relay goes as "1" unless the box is cleared. When the box is hidden
    // below, it stays checked and still sends "1".
    is_sync_->setIsChecked(true);
    tab_view_->addSubview(is_sync_);

    // Just above a 216-point keyboard.
    Rect bar = tab_view_->frame();
    // With a navigation height of 44 this gives 460 − 44 − 216 − 44 = 156.
    bar.origin.y = 460 - bar.height() - kKeyboardHeight - GlobalVariables::sharedInstance().nav_heigth();
    tab_view_->setFrame(bar);

    if (share_id_ == 0 && comment_id_ == 0 && yh_id_ == 0 && merchant_id_ == 0 && event_id_ == 0) {
        setTitle(std::string("留言"));
        is_sync_->setHidden(true);
    }
}

bool AddCommentController::hasTarget() const {
    return share_id_ != 0 || comment_id_ != 0 || yh_id_ != 0 || merchant_id_ != 0;
}

void AddCommentController::onActionListener() {
    // A reply already sent (out, or closing the screen) is not sent twice. A reply on its way is turned away
    // here, before the delegate is offered the text or the bar is put away.
    if (isInFlight() || closing_.isPending()) return;
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(self<ViewController>());
        return;
    }
    const std::string text = comment_->text();
    if (text.empty()) {
        NorviMessage::alert("评论为空,不能提交");
        return;
    }
    // The delegate answers false by default. Only a true answer closes the screen without a
    // request.
    if (auto d = delegate(); d && d->add_comment(text)) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    // The keyboard and the bar go away while the overlay shows; backToEditing brings both back.
    editDone();
    tab_view_->setHidden(true);
    auto overlay = ProgressHUD::showHUDAddedTo(view(), true);
    // The overlay removes itself on hide, so overlay_ is only a weak hold and may already be empty
    // when the reply comes.
    overlay->setRemoveFromSuperViewOnHide(true);
    overlay_ = overlay;
    // A coupon wins over an event: yh_id 5 with event_id 9 goes to save_youhui_comment, and with
    // neither the act is addcomment. Every id is sent anyway, unset ones as "0".
    const ServerCall& call = yh_id_ >= 1 ? kSaveYouhuiComment : event_id_ >= 1 ? kAddEventComment : kAddComment;
    requests_.send(call, {{"source", "iPhone客户端"},
                          {"is_relay", is_sync_->isChecked() ? "1" : "0"},
                          {"content", text},
                          {"share_id", composerNumber(share_id_)},
                          {"parent_id", composerNumber(comment_id_)},
                          {"yh_id", composerNumber(yh_id_)},
                          {"event_id", composerNumber(event_id_)}});
}

void AddCommentController::editDone() { comment_->resignFirstResponder(); }

void AddCommentController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The overlay goes first, for a reply and a failure alike.
    if (auto overlay = overlay_.lock()) overlay->hide(true);
    overlay_.reset();
    // Any act: the screen sends one request at a time.
    static const ReplyRoutes<AddCommentController> routes{{{"", "", &AddCommentController::applyReply}},
                                                          NoReply::alert()};
    // With no reply, the bar and keyboard come back before the no-reply branch of the routes runs.
    if (!reply) backToEditing();
    routes.dispatch(*this, reply);
}

void AddCommentController::applyReply(const nlohmann::json& reply) {
    // No shared sign-in rule reads the status this way: anything but 0 counts as signed in.
    if (toInt(reply, "user_login_status") == 0) {
        NorviLoginState::pushSignIn(self<ViewController>());
        return;
    }
    // On success the screen stays as it is, with the overlay gone and the bar hidden, for
    // kCloseDelay (0.9 seconds). While the call is pending, onActionListener refuses another send.
    // The weak capture lets a screen that closed meanwhile skip add_done.
    if (toInt(reply, "status") == 1) {
        const std::weak_ptr<AddCommentController> weak = self<AddCommentController>();
        closing_.start(kCloseDelay, [weak] {
            if (auto screen = weak.lock()) screen->add_done();
        });
        return;
    }
    // Any other status shows the alert and gives the text back for another try.
    NorviMessage::alert("提交失败");
    backToEditing();
}

void AddCommentController::add_done() {
    NorviMessage::alert("提交成功");
    // The delegate's answer is ignored; the screen closes either way.
    if (auto d = delegate()) d->add_comment_done();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AddCommentController::backToEditing() {
    tab_view_->setHidden(false);
    comment_->becomeFirstResponder();
}

bool AddCommentController::shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) {
    // Both text callbacks forward to limit_, which decides whether an edit fits and updates the
    // count label it was made with.
    return limit_->shouldChange(view, range, replacement);
}

void AddCommentController::textViewDidChange(TextView& view) { limit_->textChanged(view); }

}  // namespace norvi

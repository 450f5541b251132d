/*
 * Drives the account centre. viewDidLoad builds the plain table, the pending-reviews badge and the
 * More button, then hands the table's data source and delegate to AccountCenterSections, which
 * shares accountCenter_ and the badge. Each appearance either sends the summary request or pushes
 * sign-in; replies come back through requestDone, which routes them by control and action to
 * applySummary or applyUpload and then reloads the table. Row taps arrive as AccountCenterHost
 * calls and push the matching screen. The avatar path runs from changeHeadImg through the
 * photo-source sheet, the picker, reduction, a file write and a delayed uploadAvatar, with HUD_ up
 * until hideUploadOverlay finds no upload pending or in flight.
 */
#include "account/AccountCenterController.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/AccountCenter.h"
#include "account/AccountCenterSections.h"
#include "account/AvatarReduction.h"
#include "account/ChangeUserInfoController.h"
#include "account/LoginController.h"
#include "account/MoreController.h"
#include "account/MyCollectionController.h"
#include "core/AdJump.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/LoginOutDelegate.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/PhotoFile.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "deals/LuckDrawListController.h"
#include "deals/MyCouponController.h"
#include "deals/MyEventController.h"
#include "deals/MyYhListController.h"
#include "orders/PaymentedOrderListController.h"
#include "orders/PendingPaymentOrderListController.h"
#include "orders/ShopCartController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "social/MyCommentListController.h"
#include "widgets/PhotoSourceSheet.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The summary and the avatar upload are the screen's two calls; requestDone matches replies
// against their control and action names.
constexpr auto kUserCenter = ServerCall::freshRead("user_center");
constexpr auto kUploadAvatar = ServerCall::action("uc_account", "upload_avatar");

// Order lists are set up by interface name and title instead of being built bare like the other
// screens.
template <typename T>
std::shared_ptr<T> accountOrderList(const char* title, const char* interfaceFile) {
    auto list = std::make_shared<T>();
    list->setNibName(std::string(interfaceFile));
    list->setTitleStr(title);
    return list;
}

}  // namespace

AccountCenterController::AccountCenterController() = default;
AccountCenterController::~AccountCenterController() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

void AccountCenterController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::main().bounds(), TableView::Style::Plain);
    setView(tableView_);
}

void AccountCenterController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    navigationItem().setTitle(std::string("我"));
    view()->setBackgroundColor(Color::gray(0.93));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);

    // Replies reach requestDone through a weak pointer, so pending requests do not keep the screen
    // alive.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    accountCenter_ = std::make_shared<AccountCenter>();

    const double W = Screen::main().bounds().width();
    commentCountLabel_ = std::make_shared<Label>(Rect(W - 120, 12, 80, 26));
    commentCountLabel_->setFont(Theme::listFont());
    commentCountLabel_->setTextColor(Theme::accent());
    commentCountLabel_->setBorderColor(Theme::accent());
    commentCountLabel_->setBorderWidth(0.6);
    commentCountLabel_->setCornerRadius(4);
    commentCountLabel_->setTextAlignment(TextAlignment::Center);
    commentCountLabel_->setHidden(true);

    // The avatar side starts at the reduction's starting side until a picked photo replaces it.
    headImgWH_ = AvatarReduction::kStartSide;

    auto more = std::make_shared<Button>(Rect(0, 0, 50, 28));
    more->setTitle(std::string("更多"), ControlState::Normal);
    more->titleLabel()->setFont(Font::systemFont(16));
    // The button's action captures the screen weakly; after the screen is gone a tap does nothing.
    auto weak = weakSelf<AccountCenterController>();
    more->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->nextBtnAction();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(more));

    // accountCenter_ and the badge must exist before this, since the sections share both and fill
    // the rows from them.
    sections_ =
        std::make_unique<AccountCenterSections>(accountCenter_, weakSelf<AccountCenterHost>(), commentCountLabel_);
    sections_->table()->setScrollDelegate(weakSelf<ScrollViewDelegate>());
    tableView_->setDataSource(sections_->table());
    tableView_->setDelegate(sections_->table());
}

void AccountCenterController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (GlobalVariables::sharedInstance().is_login()) {
        loadNetData();
        return;
    }
    // Nobody signed in: the sign-in screen, every time; when it closes this screen appears again and loads.
    auto login = std::make_shared<LoginController>();
    login->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(login, false);
}

void AccountCenterController::nextBtnAction() { push(std::make_shared<MoreController>()); }

// ---------------------------------------------------------------------------------------------------------
// Replies

void AccountCenterController::loadNetData() { requests_.send(kUserCenter); }

// Handles every reply, summary or upload alike.
void AccountCenterController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = AccountCenterController;
    // Each reply reads the sign-in status its own way (or not at all), so no route applies the common rule.
    static const ReplyRoutes<C> routes{
        {{kUserCenter.ctl, "", &C::applySummary}, {kUploadAvatar.ctl, kUploadAvatar.act, &C::applyUpload}},
        NoReply::alert()};
    // Called before dispatch: if the upload is still pending or in flight the overlay stays up
    // even when a summary reply arrives.
    hideUploadOverlay();
    routes.dispatch(*this, reply);
    // Reloads after every reply, so the head row and badge show whatever applySummary stored.
    if (tableView_) tableView_->reloadData();
}

void AccountCenterController::applySummary(const nlohmann::json& reply) {
    // The sign-in status decides first: only a status of 0 (or none) ends the user's sign-in here. A failed
    // summary for a user the server still knows is told, and the user stays signed in.
    switch (toInt(reply, "user_login_status")) {
        case 0:
            signOutHere(reply);
            return;
        case 1:
            break;
        case 2:
            NorviLoginState::temporaryLog(shared_from_this());
            return;
        default:
            return;
    }
    // A failed summary keeps the figures from the last good reply on screen.
    if (toInt(reply, "status") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    // A count of 3 shows "待评价 3"; a count of 0 hides the badge, so an earlier count does not
    // linger.
    const std::int32_t waiting = toInt(reply, "wait_dp_count");
    if (waiting != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "待评价 %d", waiting);
        commentCountLabel_->setText(text);
        commentCountLabel_->setHidden(false);
    } else {
        commentCountLabel_->setHidden(true);
    }
    // Stored last, so a reply that stopped at any check above changes no figure.
    accountCenter_->setJson(reply);
}

// Clears the stored user info and session before telling the delegate, so whatever it shows next
// starts signed out.
void AccountCenterController::signOutHere(const nlohmann::json& reply) {
    NorviMessage::alert(toString(reply, "info"));
    auto& app = GlobalVariables::sharedInstance();
    app.setUserInfo("", "", "", "", "", "");
    app.setSessionId("");
    if (auto d = delegate()) d->loginOutAction();
}

// A successful upload reloads the summary, which carries the new avatar address; a failure only
// shows the server's text.
void AccountCenterController::applyUpload(const nlohmann::json& reply) {
    if (toInt(reply, "status") == 1) {
        loadNetData();
        return;
    }
    NorviMessage::alert(toString(reply, "info"));
}

// Hides the overlay once neither the delayed call nor the upload request is still outstanding.
void AccountCenterController::hideUploadOverlay() {
    // The overlay stands for the upload: it stays while the upload waits to be sent or is on its way.
    if (!HUD_ || uploadCall_.isPending() || requests_.isActionInFlight(kUploadAvatar)) return;
    // HUD_ is cleared before hide runs, so a later pick does not hide the same overlay again.
    auto hud = HUD_;
    HUD_.reset();
    hud->hide(true);
}

// ---------------------------------------------------------------------------------------------------------
// Where the rows lead

void AccountCenterController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void AccountCenterController::goMyCoupon() { push(std::make_shared<MyCouponController>()); }

void AccountCenterController::goMyYouhui() { push(std::make_shared<MyYhListController>()); }

void AccountCenterController::goUserCenter() { push(std::make_shared<ChangeUserInfoController>()); }

void AccountCenterController::goItemDetail(const std::string& rowStr) {
    // atoi reads the leading digits, so "3" and "3x" select the same row.
    switch (std::atoi(rowStr.c_str())) {
        case AccountCenterSections::kPendingPayment:
            return push(
                accountOrderList<PendingPaymentOrderListController>("待付款订单", "PendingPaymentOrderListController"));
        case AccountCenterSections::kPaymented:
            return push(accountOrderList<PaymentedOrderListController>("已付款订单", "PaymentedOrderListController"));
        case AccountCenterSections::kCollection:
            return push(std::make_shared<MyCollectionController>());
        case AccountCenterSections::kEvents:
            return push(std::make_shared<MyEventController>());
        case AccountCenterSections::kLuckDraws:
            return push(std::make_shared<LuckDrawListController>());
        case AccountCenterSections::kComments:
            return push(std::make_shared<MyCommentListController>());
        case AccountCenterSections::kAffiliate:
            // The affiliate row goes through setupViewControllers instead of a plain push.
            return setupViewControllers();
        case AccountCenterSections::kShopCart:
            return push(std::make_shared<ShopCartController>());
        default:
            return;
    }
}

void AccountCenterController::setupViewControllers() { push(AdJump::affiliateCentre()); }

// Once the offset reaches kInsetOffset the bottom inset becomes -10; no branch here sets it back.
void AccountCenterController::scrollViewDidScroll(ScrollView& scrollView) {
    if (scrollView.contentOffset().y >= kInsetOffset) scrollView.setContentInset(EdgeInsets(0, 0, -10, 0));
}

// ---------------------------------------------------------------------------------------------------------
// The avatar

void AccountCenterController::changeHeadImg() {
    // Keeps the returned sheet on the screen while it is shown; the choice comes back in
    // clickedButtonAtIndex.
    sheet_ = PhotoSourceSheet::show(*this, weakSelf<ActionSheetDelegate>());
}

void AccountCenterController::clickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    ImagePickerController::SourceType source;
    // Only buttons that map to a picture source open a picker; any other index does nothing.
    if (PhotoSourceSheet::sourceFor(buttonIndex, source))
        PhotoSourceSheet::present(*this, source, weakSelf<ImagePickerControllerDelegate>());
}

void AccountCenterController::didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                            const ImagePickerInfo& info) {
    // The edited crop is preferred, and the original is used when there is none.
    auto photo = info.editedImage ? info.editedImage : info.originalImage;
    if (info.mediaType == ImagePickerController::kMediaTypeImage && photo) {
        auto reduced = AvatarReduction::reduce(*photo);
        // The side and the JPEG bytes are both kept; the JPEG is what gets written to the upload
        // file.
        headImgWH_ = reduced.side;
        headImgData_ = std::move(reduced.jpeg);

        // A previous overlay is hidden at once, so only one overlay shows at a time.
        if (HUD_) HUD_->hide(false);
        HUD_ = ProgressHUD::showHUDAddedTo(view(), true);
        HUD_->setLabelText("上传头像中...");
        HUD_->setRemoveFromSuperViewOnHide(true);

        // The upload is sent only after the file is written, and then only after kUploadDelay.
        if (PhotoFile::write(kUploadFile, headImgData_)) {
            auto weak = weakSelf<AccountCenterController>();
            // Captured weakly, so a screen closed during the delay sends nothing.
            uploadCall_.start(kUploadDelay, [weak] {
                if (auto s = weak.lock()) s->uploadAvatar();
            });
        } else {
            // With nothing pending or in flight, hideUploadOverlay takes the overlay down at once.
            hideUploadOverlay();
            NorviMessage::alert("头像保存失败");
        }
    }
    // The picker is dismissed in every case, including when no usable image came back.
    picker.dismissViewController(true);
}

void AccountCenterController::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewController(true);
}

// Sent on the screen's own request object for this action; if none is returned, nothing goes out
// and the overlay stays until a later reply clears it.
void AccountCenterController::uploadAvatar() {
    nlohmann::json dict = kUploadAvatar.request();
    if (auto* object = requests_.objectFor(kUploadAvatar)) object->startAsynImageResponse(dict);
}

}  // namespace norvi

/*
 * Runs the coupon detail screen. viewDidLoad ties the table to a sections object that reads the
 * shared state_, starts the HTML measurer, and builds the floating claim bar and the pull-down
 * refresh. A pull sends the detail read, and requestDone routes each reply to applyDetail or
 * applyClaim. applyDetail stores the coupon in state_, folds the stores again, keeps the first
 * comments and starts measuring the two HTML texts; htmlMeasured copies the heights into state_
 * and reloads. A claim alerts the server's words, then reloads the coupon after a delay.
 */
#include "deals/YouhuiDetailController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/OtherMerchat.h"
#include "deals/Youhui.h"
#include "deals/YouhuiDetailSections.h"
#include "deals/YouhuiHtmlMeasure.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "social/CommentPhotoTap.h"
#include "social/GoodsComment.h"
#include "widgets/ListScreenViews.h"
#include "widgets/PullDownRefresh.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Both calls carry the coupon id as "data_id". The claim's act is what requestDone uses to tell
// the claim's reply from the detail's.
constexpr auto kCouponDetail = ServerCall::read("youhui", "index");
constexpr auto kCouponClaim = ServerCall::action("youhui", "download_youhui");
// Shown when no usable reply arrives, and when a detail reply without the coupon carries no
// message of its own.
constexpr const char* kCouponNoReply = "服务器访问失败";

}  // namespace

YouhuiDetailController::YouhuiDetailController() = default;
YouhuiDetailController::~YouhuiDetailController() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

void YouhuiDetailController::loadView() {
    auto views = ListScreenViews::detail();
    myTableView_ = views.table;
    setView(views.root);
}

void YouhuiDetailController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    navigationItem().setTitle(std::string("优惠券详情"));
    // Callbacks capture a weak self, so the bar item, the measurer and the refresh do not keep a
    // popped screen alive.
    auto weak = weakSelf<YouhuiDetailController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        auto s = weak.lock();
        auto nav = s ? s->navigationController() : nullptr;
        if (nav) nav->popViewControllerAnimated(true);
    }));
    view()->setBackgroundColor(Color::gray(0.93));

    requests_.setDelegate(weakSelf<HttpDelegate>());
    htmlMeasure_ = YouhuiHtmlMeasure::make([weak](bool done) {
        if (auto s = weak.lock()) s->htmlMeasured(done);
    });
    htmlMeasure_->placeBehind(*view());

    // The sections get state_ and its branch list, so the rows read whatever applyDetail and
    // takeHeights write there.
    sections_ = std::make_unique<YouhuiDetailSections>(state_, weakSelf<YouhuiDetailHost>(), state_->branches);
    sections_->table()->setScrollDelegate(weakSelf<ScrollViewDelegate>());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(Color::gray(0.93));
    myTableView_->setPagingEnabled(false);
    EdgeInsets insets = myTableView_->contentInset();
    insets.bottom = 10;
    myTableView_->setContentInset(insets);
    // The sections' table object serves as both data source and delegate, while scrolling is
    // reported here, where it moves the claim bar.
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());

    buildClaimBar();
    setupRefresh();
    // The bar starts as the table's place says: over the head row it is not wanted (on the phone the
    // refresh's own movement takes it away at once).
    scrollViewDidScroll(*myTableView_);
}

void YouhuiDetailController::buildClaimBar() {
    const double W = view()->frame().width();
    // The bar is made at y 0 and laid on top of the view; from then on scrollViewDidScroll adds or
    // removes it.
    buyBottomView_ = std::make_shared<View>(Rect(0, 0, W, kClaimBarHeight));
    buyBottomView_->setBackgroundColor(Color::white());
    claimButton_ = std::make_shared<Button>(Rect(11, 9, W - 22, 36));
    claimButton_->setTitle(std::string("领取"), ControlState::Normal);
    claimButton_->titleLabel()->setFont(Font::systemFont(16));
    claimButton_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    claimButton_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Highlighted);
    auto weak = weakSelf<YouhuiDetailController>();
    claimButton_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->receiveAction();
        },
        ControlEvent::TouchUpInside);
    buyBottomView_->addSubview(claimButton_);
    view()->addSubview(buyBottomView_);
}

void YouhuiDetailController::viewDidDisappear(bool) {
    // A screen that has left its stack for good reloads nothing more.
    if (isMovingFromParentViewController() || isBeingDismissed()) reloadAfterClaim_.cancel();
}

// ---------------------------------------------------------------------------------------------------------
// Loading and replies

void YouhuiDetailController::setupRefresh() {
    if (!myTableView_) return;
    auto weak = weakSelf<YouhuiDetailController>();
    PullDownRefresh::start(*myTableView_, [weak] {
        if (auto s = weak.lock()) s->loadNetData();
    });
}

// Every load asks for the whole detail again; the reload that follows a claim also comes through
// here.
void YouhuiDetailController::loadNetData() { requests_.send(kCouponDetail, {{"data_id", youhuiId_.value_or("")}}); }

void YouhuiDetailController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = YouhuiDetailController;
    // The claim's answer is known by its act; every other reply is the coupon's.
    static const ReplyRoutes<C> routes{{{"", kCouponClaim.act, &C::applyClaim}, {"", "", &C::applyDetail}},
                                       NoReply::alert(kCouponNoReply)};
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // Runs after dispatch, so a detail reply has already started its measure, and the header keeps
    // spinning until htmlMeasured reports that the measure is done.
    endRefreshWhenSettled();
}

void YouhuiDetailController::applyDetail(const nlohmann::json& reply) {
    // A reply without the coupon (an error reply) replaces nothing: the screen keeps the coupon it shows.
    const auto info = reply.is_object() ? reply.find("youhui_info") : reply.end();
    if (info == reply.end() || !info->is_object()) {
        const std::string message = toString(reply, "info");
        NorviMessage::alert(message.empty() ? kCouponNoReply : message);
        return;
    }
    auto record = std::make_shared<Youhui>();
    record->setJson(reply);
    YouhuiDetailState& st = *state_;
    st.youhui = record;

    // Every load shows the stores folded again.
    st.branches.setEntries(record->list_merchant().value_or(Youhui::Outlets{}));
    st.branches.fold();
    const auto& comments = record->commentArray();
    // commentCount keeps the full number received, while st.comments holds at most kCommentsShown
    // of them: with 7 received and kCommentsShown below 7, the count stays 7.
    st.commentCount = comments ? comments->size() : 0;
    st.comments.clear();
    if (comments) {
        const auto shown = static_cast<std::ptrdiff_t>(std::min(st.commentCount, kCommentsShown));
        st.comments.assign(comments->begin(), comments->begin() + shown);
    }

    // The rows show the new coupon: its texts are measured again and so are the store and comment rows.
    htmlMeasure_->measure(record->descri(), record->use_notice());
    // These heights are whatever the measurer answers right now; htmlMeasured takes them again as
    // the measure progresses.
    takeHeights();
    if (sections_) sections_->table()->replyAccepted();
    reloadTable();
}

void YouhuiDetailController::applyClaim(const nlohmann::json& reply) {
    // Whatever the server decided, its words are the outcome; the reload shows its new counts.
    NorviMessage::alert(toString(reply, "info"));
    auto weak = weakSelf<YouhuiDetailController>();
    // viewDidDisappear cancels this timer once the screen leaves its stack for good.
    reloadAfterClaim_.start(kReloadAfterClaim, [weak] {
        if (auto s = weak.lock()) s->loadNetData();
    });
}

void YouhuiDetailController::htmlMeasured(bool done) {
    takeHeights();
    reloadTable();
    // Only a finished measure may end the refresh, and endRefreshWhenSettled still waits while a
    // read is in flight.
    if (done) endRefreshWhenSettled();
}

void YouhuiDetailController::endRefreshWhenSettled() {
    auto header = myTableView_ ? myTableView_->refreshControl() : nullptr;
    if (!header || requests_.reads().isRequestInFlight()) return;
    if (htmlMeasure_ && htmlMeasure_->isMeasuring()) return;
    header->endRefreshing();
}

void YouhuiDetailController::reloadTable() {
    if (myTableView_) myTableView_->reloadData();
}

void YouhuiDetailController::takeHeights() {
    // Stored in state_, where the sections read them to size the description and use-notice rows.
    state_->descriptionHeight = htmlMeasure_->height(YouhuiHtmlMeasure::kDescription);
    state_->noticeHeight = htmlMeasure_->height(YouhuiHtmlMeasure::kNotice);
}

// ---------------------------------------------------------------------------------------------------------
// Claiming and where the rows lead

void YouhuiDetailController::receiveAction() {
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(shared_from_this());
        return;
    }
    // The overlay goes up only for a signed-in claim; a signed-out tap opens sign-in and sends
    // nothing.
    overlay_.show(view());
    requests_.send(kCouponClaim, {{"data_id", youhuiId_.value_or("")}});
}

void YouhuiDetailController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void YouhuiDetailController::gotoDetailMerchant(std::int32_t merchantId) {
    Application::shared().setStatusBarHidden(false);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
    auto store = std::make_shared<MerchantDetailsController>();
    store->setMerchantId(merchantId);
    push(store);
}

void YouhuiDetailController::clickImage(const std::string& rowText, const std::string& indexText) {
    const auto& coupon = state_->youhui;
    // Nothing opens before a coupon with a comment list has loaded; the row and index arrive as
    // text.
    if (coupon && coupon->commentArray()) CommentPhotoTap::open(*this, *coupon->commentArray(), rowText, indexText);
}

void YouhuiDetailController::goCommentList() {
    // Before the first detail reply there is no coupon, and so no id to list comments for.
    if (!state_->youhui) return;
    auto comments = std::make_shared<CommentListController>();
    comments->setMyId(state_->youhui->youhui_id().value_or(""));
    comments->setMyTypeStr("youhui");
    push(comments);
}

void YouhuiDetailController::scrollViewDidScroll(ScrollView& scrollView) {
    if (!buyBottomView_) return;
    // Compared as the phone compares it: the offset as a 32-bit float, so exactly at the threshold the bar
    // stays as it is.
    const auto y = static_cast<float>(scrollView.contentOffset().y);
    // Above the threshold the bar is added again on every scroll that reports; below it the bar is
    // removed.
    if (y > kClaimBarThreshold) {
        view()->addSubview(buyBottomView_);
    } else if (y < kClaimBarThreshold) {
        buyBottomView_->removeFromSuperview();
    }
}

}  // namespace norvi

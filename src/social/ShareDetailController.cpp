/*
 * Shows one share in a table above a three-button bottom bar (reply, like, share sheet), with a
 * pager in the navigation bar when a list of thumbnails was given. All requests go through one
 * ScreenRequests object: requestDone routes the share's answers (plain read, follow, like) to
 * applyShare and the replies' answers to applyComments. Both write the ShareDetailState held in
 * state_, which ShareDetailSections reads to draw its rows and whose taps come back through the
 * ShareDetailHost methods at the end of the file. viewDidLoad must finish building the replies
 * list, the sections and the share sheet before its last call, setCurrentIndex, starts the first
 * load.
 */
#include "social/ShareDetailController.h"

#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/UMShare.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/NewsDetailController.h"
#include "platform/foundation/LocalizedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTransition.h"
#include "social/AddCommentController.h"
#include "social/MyShareController.h"
#include "social/ShareDetailSections.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Loading the share may be answered from the cache; following and liking change it on the server and are
// answered with the whole share, so one route takes all three. Follow and like are told apart by "act_2", each
// an action of its own kind: neither ends the other, and neither is sent again while it is out.
constexpr auto kShareRead = ServerCall::read("", "share");
// Follow and like share the same controller and action and differ only by variant. loadNetData
// picks one by comparing the act2 text with kFollow.variant, so these variant names must match the
// strings sendToggle passes.
constexpr auto kFollow = ServerCall::action("", "share").as("follow");
constexpr auto kLike = ServerCall::action("", "share").as("collect");
// Replies come page by page; the page number is sent as decimal text.
constexpr auto kShareReplies = ServerCall::read("", "commentlist");

// Both heights are 44. loadView takes the navigation bar's height off the application frame, and
// the table gives up the bar's height at the foot.
constexpr double kShareBarHeight = 44;
constexpr double kShareNavigationBarHeight = 44;
// The like button shows kLiked when the share's is_collect is 1, and kNotLiked otherwise or before
// any share has come.
constexpr const char* kLiked = "ico_collect.png";
constexpr const char* kNotLiked = "ico_collect0.png";
// Shown at the foot of the replies once the last page has been reached.
constexpr const char* kLastRepliesPage = "已经是最后一页";
// Alerted instead of sending a follow or like when is_follow_user is -1.
constexpr const char* kOwnShare = "自己都不认识了?";

// Formats ids and page numbers as decimal text. 32 bytes holds any long long: at most 19 digits
// plus a sign.
std::string shareDetailNumber(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// For example, a count of 3 with "评论" gives "3 评论" for a bottom bar label.
std::string shareCountText(std::int32_t count, const char* what) {
    char text[48];
    std::snprintf(text, sizeof text, "%d %s", count, what);
    return text;
}

}  // namespace

ShareDetailController::ShareDetailController() = default;

// Stops a share picture that is still loading once the screen goes away.
ShareDetailController::~ShareDetailController() {
    if (shareImageLoad_) shareImageLoad_->cancel();
}

// ---------------------------------------------------------------------------------------------------------
// Building

void ShareDetailController::loadView() {
    const double w = Screen::main().bounds().width();
    // Below the navigation bar, so the bottom bar sits at the foot of what shows.
    const double h = Screen::main().applicationFrame().height() - kShareNavigationBarHeight;
    auto root = std::make_shared<View>(Rect(0, 0, w, h));
    root->setBackgroundColor(Color::white());
    // The table fills the root except the bar's strip at the foot, so its last rows are never
    // hidden under the bar.
    tableView_ = std::make_shared<TableView>(Rect(0, 0, w, h - kShareBarHeight));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    root->addSubview(tableView_);
    buildBottomBar(*root);
    setView(root);
}

void ShareDetailController::buildBottomBar(View& root) {
    const double w = root.bounds().width();
    // The bar's top edge is at h - 44, the root's last 44 points.
    auto bar = std::make_shared<View>(Rect(0, root.bounds().height() - kShareBarHeight, w, kShareBarHeight));
    bar->setBackgroundColor(Color::gray(0.95));
    root.addSubview(bar);
    // The button closures hold only a weak pointer, so a button never keeps the screen alive.
    auto weak = weakSelf<ShareDetailController>();
    // Each button spans its label too, so a tap on "3 评论" reaches the button beneath it.
    auto barButton = [&](double x, const char* picture, void (ShareDetailController::*action)()) {
        auto button = std::make_shared<Button>(Rect(x, 0, w / 3, kShareBarHeight));
        button->setImage(Image::named(picture), ControlState::Normal);
        // Each button is a third of the width, and the insets squeeze its picture into points 10
        // to 30. With w = 320 a button is about 106.7 wide and its right inset about 76.7. The
        // label starts at 34, just past the picture.
        button->setImageEdgeInsets(EdgeInsets(12, 10, 12, w / 3 - 30));
        button->addTarget(
            [weak, action](Control&) {
                // Calls the given member function on the screen, if the screen still exists.
                if (auto s = weak.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
        bar->addSubview(button);
        return button;
    };
    auto barLabel = [&](double x) {
        auto label = std::make_shared<Label>(Rect(x + 34, 12, w / 3 - 40, 20));
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::gray(0.4));
        bar->addSubview(label);
        return label;
    };
    // Left to right the thirds are: reply, like, share. Only the like button is kept, because
    // showShareCounts swaps its picture.
    barButton(0, "ic_comment.png", &ShareDetailController::addCommentAction);
    commentsLabel_ = barLabel(0);
    collectButton_ = barButton(w / 3, kNotLiked, &ShareDetailController::CollectAction);
    likesLabel_ = barLabel(w / 3);
    barButton(2 * w / 3, "ico_myshare.png", &ShareDetailController::ShareAction);
}

// Built only when there is a list to page through (see viewDidLoad).
void ShareDetailController::buildPager() {
    auto weak = weakSelf<ShareDetailController>();
    auto pagerButton = [&](double x, const char* title, void (ShareDetailController::*action)()) {
        auto button = std::make_shared<Button>(Rect(x, 0, 48, 30));
        button->setTitle(std::string(title), ControlState::Normal);
        button->titleLabel()->setFont(Font::systemFont(14));
        button->addTarget(
            [weak, action](Control&) {
                if (auto s = weak.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
        return button;
    };
    // 100 points wide: two 48-point buttons with a 4-point gap between them.
    auto pager = std::make_shared<View>(Rect(0, 0, 100, 30));
    // Both buttons are kept so setCurrentIndex can turn each off at its end of the list.
    prevButton_ = pagerButton(0, "上一个", &ShareDetailController::priv_page);
    nextButton_ = pagerButton(52, "下一个", &ShareDetailController::next_page);
    pager->addSubview(prevButton_);
    pager->addSubview(nextButton_);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(pager));
}

void ShareDetailController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    setTitle(std::string("详情"));
    // Every answer sent through requests_ comes back to this screen's requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    if (!shareList_.empty()) buildPager();
    // A lone share counts as one. Its index then stays 0, so next_page and priv_page do nothing on
    // a swipe.
    shareCount_ = shareList_.empty() ? 1 : static_cast<std::int64_t>(shareList_.size());

    auto weak = weakSelf<ShareDetailController>();
    // The list asks for a page through loadNetComment and reads a reply's rows from its "item"
    // array. It holds only a weak pointer to the screen.
    state_->comments = std::make_unique<PagedRows<Comment>>(
        [weak](int page) {
            if (auto s = weak.lock()) s->loadNetComment(shareDetailNumber(page));
        },
        [](const nlohmann::json& reply) { return readList<Comment>(reply, "item"); });
    // The server numbers the pages; the answer to page 1 always replaces the replies, so a share whose first
    // page is empty shows none of the share before it.
    state_->comments->setPageNumber(PagedList::PageNumber::FromReply);
    state_->comments->setLastPageNote(kLastRepliesPage);
    state_->comments->attach(tableView_, nullptr, PagedList::Paging::MoreOnly, PagedList::FooterEnd::LastPageNote);
    // The sections share state_ and reach the screen only through a weak pointer to its
    // ShareDetailHost side.
    sections_ = std::make_unique<ShareDetailSections>(state_, weakSelf<ShareDetailHost>());
    tableView_->setDataSource(sections_->table());
    tableView_->setDelegate(sections_->table());
    EdgeInsets insets = tableView_->contentInset();
    // Keeps 25 points of room under the table's content.
    insets.bottom = 25;
    tableView_->setContentInset(insets);

    // A left swipe goes to the next share and a right swipe to the one before, the same as the
    // pager buttons.
    for (auto [direction, action] :
         {std::pair{GestureRecognizer::SwipeDirection::Left, &ShareDetailController::next_page},
          std::pair{GestureRecognizer::SwipeDirection::Right, &ShareDetailController::priv_page}}) {
        auto swipe =
            std::make_shared<GestureRecognizer>(GestureRecognizer::Kind::Swipe, [weak, action](GestureRecognizer&) {
                if (auto s = weak.lock()) ((*s).*action)();
            });
        swipe->setDirection(direction);
        view()->addGestureRecognizer(swipe);
        // Kept so didReceiveMemoryWarning can take them off the view.
        swipes_.push_back(swipe);
    }

    // The share sheet is set up before the first load, so applyShare can fill it with the share's
    // address, text and picture.
    uMShare_ = std::make_shared<UMShare>();
    uMShare_->setKeyRule(UMShare::KeyRule::ByConfigRead);
    uMShare_->buildTargets();
    // The last step, because it loads the share and needs the table, the replies list and the
    // pager buttons to exist. If the index is outside the list, the id given by setShare_id is
    // loaded.
    setCurrentIndex(static_cast<std::int64_t>(startWithIndex_));
}

void ShareDetailController::didReceiveMemoryWarning() {
    // Only a view that is not on screen is let go; the share comes back when the view loads again.
    if (!isViewLoaded() || isAppearing()) return;
    // The swipes are taken off the view before the view itself is let go.
    for (const auto& swipe : swipes_) view()->removeGestureRecognizer(swipe);
    swipes_.clear();
    // Cancels anything that is out, so no answer arrives while the views are gone.
    requests_.cancel();
    overlay_.hide();
    if (tableView_) {
        // The table is unhooked from the sections before they are destroyed.
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
    sections_.reset();
    state_->comments.reset();
    state_->heightCache.clear();
    state_->share.reset();
    tableView_.reset();
    prevButton_.reset();
    nextButton_.reset();
    collectButton_.reset();
    commentsLabel_.reset();
    likesLabel_.reset();
    // viewDidLoad puts the pager back, if there is a list.
    navigationItem().setRightBarButtonItem(nullptr);
    setView(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Requests and replies

void ShareDetailController::loadNetData(const std::string& act2) {
    // The id is sent as text after narrowing to 32 bits. act_2 is empty for a plain read.
    const nlohmann::json args{{"share_id", shareDetailNumber(static_cast<std::int32_t>(share_id_))}, {"act_2", act2}};
    if (!act2.empty()) {
        // A toggle keeps the shown share and the replies' paging; a second tap while it is out sends nothing.
        if (requests_.send(act2 == kFollow.variant ? kFollow : kLike, args) && isViewLoaded()) overlay_.show(view());
        return;
    }
    // Until the answer comes, the title row shows its loading height and the other sections show
    // no rows.
    state_->share.reset();
    if (tableView_) tableView_->reloadData();
    // A share read takes the place of a replies page still on the reads object.
    if (state_->comments && state_->comments->pageInFlight() != 0) state_->comments->requestEnded();
    if (isViewLoaded()) overlay_.show(view());
    requests_.send(kShareRead, args);
}

void ShareDetailController::loadNetComment(const std::string& page) {
    // Sent on the same requests object as the share read; loadNetData ends a replies page that is
    // still out when a read starts.
    requests_.send(kShareReplies,
                   {{"share_id", shareDetailNumber(static_cast<std::int32_t>(share_id_))}, {"page", page}});
}

void ShareDetailController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = ShareDetailController;
    // Built once for all screens. Follow and like use the same controller and action as the read,
    // so their answers also reach applyShare.
    static const ReplyRoutes<C> routes{
        {{kShareRead.ctl, kShareRead.act, &C::applyShare}, {kShareReplies.ctl, kShareReplies.act, &C::applyComments}},
        NoReply::alert()};
    // Checked before dispatch. The replies list is told that its page ended only after acceptPage
    // has handled the answer.
    const bool repliesAnswer = requests_.isReporting(kShareReplies);
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    if (repliesAnswer && state_->comments) state_->comments->requestEnded();
}

void ShareDetailController::applyShare(const nlohmann::json& reply) {
    // An answer without a return of 1 changes nothing. After a plain read, the share stays empty.
    if (toInt(reply, "return") != 1) return;
    const auto item = reply.find("item");
    // An answer with no item object alerts the id asked for, for example "无效的id:42".
    if (item == reply.end() || !item->is_object()) {
        char message[64];
        std::snprintf(message, sizeof message, "无效的id:%lld", static_cast<long long>(share_id_));
        NorviMessage::alert(message);
        return;
    }
    auto share = std::make_shared<Share>();
    share->setJson(*item);
    // Tells a toggle's answer apart from a plain read, since both arrive here.
    const bool toggled = requests_.isReporting(kFollow) || requests_.isReporting(kLike);
    // A toggle sent before the pager moved answers about a share no longer shown: nothing here changes.
    if (toggled && share->share_id() != static_cast<std::int32_t>(share_id_)) return;
    state_->share = std::move(share);
    // The title's and the likers' keys name no share: a new share, or a new state of this one, is measured again.
    state_->heightCache.erase({0, 0});
    state_->heightCache.erase({2, 0});
    showShareCounts();
    if (tableView_) tableView_->reloadData();
    // Page 1 of the replies again, unless a toggle's answer finds a replies page on its way: that page is
    // still taken.
    if (state_->comments && !(toggled && state_->comments->pageInFlight() != 0)) state_->comments->askPage(1);
    prepareShareSheet();
}

void ShareDetailController::showShareCounts() {
    const auto& share = state_->share;
    if (!share) return;
    if (commentsLabel_) commentsLabel_->setText(shareCountText(share->comment_count(), "评论"));
    if (likesLabel_) likesLabel_->setText(shareCountText(share->collect_count(), "喜欢"));
    // The like button's picture follows the share's is_collect state after every share answer.
    if (collectButton_)
        collectButton_->setImage(Image::named(share->is_collect() == 1 ? kLiked : kNotLiked), ControlState::Normal);
}

void ShareDetailController::prepareShareSheet() {
    const auto& share = state_->share;
    // Does nothing until both the sheet and a share exist.
    if (!uMShare_ || !share) return;
    uMShare_->setShareUrl(share->share_url());
    uMShare_->registerChannels();
    uMShare_->setShareText(share->share_content());
    // The sheet carries this share's first picture, or none: never the picture of the share before.
    if (shareImageLoad_) shareImageLoad_->cancel();
    shareImageLoad_.reset();
    uMShare_->setShareImage(nullptr);
    if (share->imgslist().empty() || share->imgslist().front().img().empty()) return;
    // The load holds only a weak pointer to the sheet. A picture that arrives after the sheet is
    // gone is dropped, and a failed load leaves the sheet without a picture.
    std::weak_ptr<UMShare> sheet = uMShare_;
    shareImageLoad_ = ImageLoader::shared().loadImage(share->imgslist().front().img(), ImageLoadOptions::RetryFailed,
                                                      [sheet](const ImageNotice& notice) {
                                                          auto s = sheet.lock();
                                                          if (s && notice.image) s->setShareImage(notice.image);
                                                      });
}

void ShareDetailController::applyComments(const nlohmann::json& reply) {
    // An answer without a return of 1, or one arriving after a memory warning dropped the list, is
    // ignored.
    if (toInt(reply, "return") != 1 || !state_->comments) return;
    // Accepting redraws the table whatever the page holds, so an empty first page clears the replies too.
    state_->comments->acceptPage(reply);
}

// ---------------------------------------------------------------------------------------------------------
// The bottom bar

void ShareDetailController::followAuthor() { sendToggle("follow", false); }

// Signing in for a like hides the tab bar; signing in for a follow does not.
void ShareDetailController::CollectAction() { sendToggle("collect", true); }

void ShareDetailController::sendToggle(const char* act2, bool signInHidesTabBar) {
    // A guest is sent to sign in, and the toggle is not remembered for after sign-in.
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(shared_from_this(), signInHidesTabBar);
        return;
    }
    // Neither follow nor like is offered on the member's own share.
    if (state_->share && state_->share->is_follow_user() == -1) {
        NorviMessage::alert(kOwnShare);
        return;
    }
    // While the share is still loading, state_->share is null, so the own-share check cannot run
    // and the toggle is sent.
    loadNetData(act2);
}

void ShareDetailController::addCommentAction() {
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(shared_from_this(), true);
        return;
    }
    // The composer posts to the shown share's id and reports back through add_comment_done.
    auto composer = std::make_shared<AddCommentController>();
    composer->setNibName(std::string("AddCommentController"));
    composer->setShare_id(static_cast<std::int32_t>(share_id_));
    composer->setDelegate(weakSelf<AddCommentDelegate>());
    push(composer);
}

bool ShareDetailController::add_comment_done() {
    // A plain reload also asks page 1 of the replies once the share comes, so the new reply shows.
    loadNetData("");
    return true;
}

void ShareDetailController::ShareAction() {
    // The sheet is presented from this screen. Its address and text are those prepareShareSheet
    // set for the last share that came.
    if (uMShare_) uMShare_->startShare(shared_from_this());
}

// ---------------------------------------------------------------------------------------------------------
// The pager

void ShareDetailController::setCurrentIndex(std::int64_t index) {
    // currentIndex_ is set even when the index is outside the list; then share_id_ and the title
    // stay as they were.
    currentIndex_ = index;
    const std::int64_t shownBefore = share_id_;
    if (!shareList_.empty() && index >= 0 && static_cast<std::size_t>(index) < shareList_.size()) {
        share_id_ = shareList_[static_cast<std::size_t>(index)].share_id();
        // For example, index 2 in a list of 5 fills the title with 3 and 5.
        setTitle(LocalizedString::format(kPagerTitle, {shareDetailNumber(index + 1), shareDetailNumber(shareCount_)}));
    }
    // Another share: the replies of the one before go at once, not when (or if) the new one's first page comes.
    if (share_id_ != shownBefore && state_->comments) state_->comments->reset();
    // With 5 shares, the previous button is off at index 0 and the next button is off at index 4.
    if (prevButton_) prevButton_->setEnabled(currentIndex_ != 0);
    if (nextButton_) nextButton_->setEnabled(currentIndex_ != shareCount_ - 1);
    loadNetData("");
}

void ShareDetailController::next_page() {
    // Stops at the last share. With no list the count is 1, so nothing moves.
    if (currentIndex_ < shareCount_ - 1) movePager(currentIndex_ + 1, true);
}

void ShareDetailController::priv_page() {
    if (currentIndex_ > 0) movePager(currentIndex_ - 1, false);
}

void ShareDetailController::movePager(std::int64_t to, bool forward) {
    // Curls the page up when moving forward and down when moving back, then loads the new
    // position.
    ViewTransition::transition(view(), forward ? ViewTransition::Kind::CurlUp : ViewTransition::Kind::CurlDown,
                               kCurlDuration);
    setCurrentIndex(to);
}

// ---------------------------------------------------------------------------------------------------------
// Where the rows lead

void ShareDetailController::push(const std::shared_ptr<ViewController>& screen) {
    // Outside a navigation controller, nothing opens.
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void ShareDetailController::openMember(std::int64_t uid) {
    auto member = std::make_shared<MyShareController>();
    member->setNibName(std::string("MyShareController"));
    // The member page is pushed with its ishide flag set.
    member->setUid(uid);
    member->setIshide(true);
    push(member);
}

// The browser gets every picture's small_img address and starts at the tapped row.
void ShareDetailController::openPictures(int row) {
    if (!state_->share) return;
    std::vector<std::string> addresses;
    for (const auto& item : state_->share->imgslist()) addresses.push_back(item.small_img());
    // The browser is pushed only when make returns one.
    if (auto browser = PhotoBrowser::make(std::move(addresses), row)) push(browser);
}

void ShareDetailController::openLinked(const std::string& type, const std::string& idText) {
    // The three goods types differ only in the type number passed and in whether the tab bar
    // hides.
    auto goods = [&](std::int32_t goodsType, bool hidesTabBar) {
        auto detail = std::make_shared<GoodsDetailController>();
        detail->setNibName(std::string("GoodsDetailController"));
        detail->setGoodId(idText);
        detail->setType(goodsType);
        detail->setHidesBottomBarWhenPushed(hidesTabBar);
        push(detail);
    };
    // For "g", the id text is an address opened in a web page screen. An empty address alerts
    // instead.
    if (type == "g") {
        if (idText.empty()) {
            NorviMessage::alert("购买连接不存在");
            return;
        }
        auto page = std::make_shared<NewsDetailController>();
        page->setNibName(std::string("NewsDetailController"));
        page->setUrl(idText);
        push(page);
    } else if (type == "shareevent") {
        auto event = std::make_shared<EventDetailController>();
        // The event id is read from the id text as a number.
        event->setEvent_id(textIntValue(idText));
        push(event);
    } else if (type == "sharefyouhui") {
        auto coupon = std::make_shared<YouhuiDetailController>();
        coupon->setNibName(std::string("YouhuiDetailController"));
        coupon->setYouhuiId(idText);
        push(coupon);
    } else if (type == "sharebyouhui") {
        goods(2, true);
    } else if (type == "sharetuan") {
        goods(0, true);
    } else if (type == "sharegoods") {
        // A type not listed here opens nothing.
        goods(1, false);
    }
}

}  // namespace norvi

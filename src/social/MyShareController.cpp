/*
 * Shows one member's shares as a timeline under a header of avatar, name and four counts, for the
 * member held in uid_. Each load sends the u read with uid and page. applyMemberPage hands the
 * page to timeline_ and, when the reply has items, fills the header from its home_user. The
 * header's taps and the rows' icon taps push screens for that same uid_, while a row tap reaches
 * the delegate only when isuseDelegate_ is set. viewDidLoad must follow loadView, since it
 * attaches the table, empty picture and header that loadView made.
 */
#include "social/MyShareController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ServerCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/FollowFansController.h"
#include "social/MyController.h"
#include "social/MyLoveController.h"
#include "social/MyShareDelegate.h"
#include "social/Share.h"
#include "social/ShareDetailController.h"
#include "social/WaterFlowController.h"
#include "widgets/ListScreenViews.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// A member's shares and the member; act only, cached.
constexpr auto kMemberShares = ServerCall::read("", "u");

// 80 points for the avatar and name, then 40 for the count buttons placed at y 80.
constexpr double kHeadHeight = 120;

// A count over its caption; the caption's button takes the tap.
std::shared_ptr<Label> headCount(View& head, double x, const char* caption, std::function<void()> action) {
    // Each button is 80 wide, so the four sit at x 0, 80, 160 and 240 and fill 320 points.
    auto button = std::make_shared<Button>(Rect(x, 80, 80, 40));
    button->setTitle(caption, ControlState::Normal);
    button->setTitleColor(Color::rgb(153, 153, 153), ControlState::Normal);
    // The caption sits at the button's bottom, while the count label covers its top 20 points.
    button->setContentVerticalAlignment(Control::VerticalAlignment::Bottom);
    // A null action leaves the button with no target, as for the be-liked count.
    if (action) button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
    auto count = std::make_shared<Label>(Rect(0, 0, 80, 20));
    count->setTextAlignment(TextAlignment::Center);
    count->setFont(Font::systemFont(15));
    // Shows 0 until a reply fills the header.
    count->setText("0");
    button->addSubview(count);
    head.addSubview(button);
    return count;
}

}  // namespace

// Both callbacks capture this, so timeline_ must not call them after the screen is gone.
MyShareController::MyShareController()
    : timeline_([this](int page) { loadPage(page); },
                // Each row is made anew: the page keeps no pool of rows.
                {[](int) { return std::string(); }, [this](int row) { rowTapped(row); }}) {}

MyShareController::~MyShareController() = default;

void MyShareController::loadView() {
    // The empty picture shows below the header.
    auto views = ListScreenViews::make(0, kHeadHeight + 100, "img_empty.png");
    mytableview_ = views.table;
    emptyImg_ = views.emptyPicture;
    const double width = views.root->bounds().width();
    headView_ = std::make_shared<View>(Rect(0, 0, width, kHeadHeight));
    // Made with no image; fillHeader sets its image URL once a reply arrives.
    userAvasterBtn_ = std::make_shared<LoomImageButton>(nullptr);
    userAvasterBtn_->setFrame(Rect(10, 10, 60, 60));
    headView_->addSubview(userAvasterBtn_);
    userNameLabel_ = std::make_shared<Label>(Rect(80, 30, width - 90, 20));
    headView_->addSubview(userNameLabel_);
    auto weak = weakSelf<MyShareController>();
    // run wraps a member action in a closure that holds the screen weakly, so taps after the
    // screen is gone do nothing.
    auto run = [weak](void (MyShareController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock()) (self.get()->*action)();
        };
    };
    userAvasterBtn_->addTarget([f = run(&MyShareController::userAvaterAction)](Control&) { f(); },
                               ControlEvent::TouchUpInside);
    followLabel_ = headCount(*headView_, 0, "粉丝", run(&MyShareController::followAction));
    albumLabel_ = headCount(*headView_, 80, "相册", run(&MyShareController::headGotoAlbumAction));
    collectLabel_ = headCount(*headView_, 160, "喜欢", run(&MyShareController::headCollectDetailAction));
    // The be-liked count takes no tap.
    beCollectLabel_ = headCount(*headView_, 240, "被喜欢", nullptr);

    setView(views.root);
}

void MyShareController::viewDidLoad() {
    // ishide_ is read only here: when it is set, the bottom inset comes from 40, 125 and 111, and
    // otherwise from 70, 160 and 146.
    mytableview_->setContentInset(EdgeInsets(
        0, 0, ishide_ ? TimelineList::bottomInset(40, 125, 111) : TimelineList::bottomInset(70, 160, 146), 0));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The header scrolls with the rows, which start below it.
    mytableview_->setTableHeaderView(headView_);
    timeline_.attach(mytableview_, emptyImg_, weakSelf<StatusCellDelegate>());
    // Loads the first page once, when the view loads.
    timeline_.reload();
    // No separators below the last row.
    mytableview_->setTableFooterView(std::make_shared<View>());
}

void MyShareController::loadPage(int page) {
    // uid_ and page go as decimal text, and act_2 is sent empty; if uid_ was never set, uid goes
    // out as "0".
    requests_.send(kMemberShares,
                   {{"uid", std::to_string(uid_)}, {"page", std::to_string(page)}, {"act_2", std::string()}});
}

void MyShareController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // A reply for another act is left alone.
    static const ReplyRoutes<MyShareController> routes{
        {{kMemberShares.ctl, kMemberShares.act, &MyShareController::applyMemberPage}}, TimelineList::kNoReply};
    routes.dispatch(*this, reply);
    // Runs for every reply, so the timeline's request ends even when the reply is refused or
    // missing.
    timeline_.requestEnded();
}

void MyShareController::applyMemberPage(const nlohmann::json& reply) {
    // A refused page shows the shared refusal text and leaves the rows and header as they were.
    if (toInt(reply, "return") != 1) {
        NorviMessage::alert(TimelineList::kRefused);
        return;
    }
    timeline_.acceptPage(reply);
    // With no pages at all the table drops its separators, and nothing here turns them back on.
    if (timeline_.pages().totalPage() == 0) mytableview_->setSeparatorStyle(TableView::SeparatorStyle::None);
    // A reply without item keeps the header filled from an earlier page.
    if (!reply.contains("item")) return;
    const auto member = reply.find("home_user");
    User user;
    // A missing home_user reads as an empty object.
    user.setJson(member != reply.end() ? *member : nlohmann::json::object());
    fillHeader(user);
    // Moved in only after fillHeader has read it.
    homeUser_ = std::move(user);
}

void MyShareController::fillHeader(const User& user) {
    userAvasterBtn_->setGb_image(true);
    userAvasterBtn_->setImageURL(user.user_avatar());
    const auto& signedInId = GlobalVariables::sharedInstance().user_id();
    // The page is the signed-in member's own only when a stored id exists and, read as a number,
    // equals uid_.
    const bool own = signedInId && intValue(nlohmann::json(*signedInId)) == uid_;
    navigationItem().setTitle(own ? std::string("我") : user.user_name());
    followLabel_->setText(std::to_string(user.fans()));
    albumLabel_->setText(std::to_string(user.photos()));
    collectLabel_->setText(std::to_string(user.favs()));
    beCollectLabel_->setText(std::to_string(user.bfavs()));
    userNameLabel_->setText(user.user_name());
}

void MyShareController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MyShareController::userAvaterAction() {
    auto profile = std::make_shared<MyController>();
    // Hands on uid_, though MyController shows the signed-in member whatever uid it holds.
    profile->setUid(uid_);
    push(profile);
}

void MyShareController::followAction() {
    auto fans = std::make_shared<FollowFansController>();
    // These screens take 32-bit ids, so uid_ is narrowed before being passed.
    fans->setUid(static_cast<std::int32_t>(uid_));
    // Type 1, the same type that MyController's fans entry opens.
    fans->setType(1);
    push(fans);
}

void MyShareController::headGotoAlbumAction() {
    auto album = std::make_shared<WaterFlowController>();
    album->setUid(static_cast<std::int32_t>(uid_));
    push(album);
}

void MyShareController::headCollectDetailAction() {
    auto liked = std::make_shared<MyLoveController>();
    liked->setUid(static_cast<std::int32_t>(uid_));
    push(liked);
}

void MyShareController::iconClick(std::int32_t) {
    // The page's own member, whoever wrote the row.
    if (GlobalVariables::sharedInstance().is_login()) {
        userAvaterAction();
        return;
    }
    auto login = std::make_shared<LoginController>();
    login->setIsShowBack(true);
    push(login);
}

void MyShareController::retClick(std::int32_t share_id) {
    auto detail = std::make_shared<ShareDetailController>();
    detail->setShare_id(share_id);
    push(detail);
}

void MyShareController::rowTapped(int row) {
    // With isuseDelegate_ false, as MyController opens this screen, a row tap does nothing.
    if (!isuseDelegate_) return;
    auto share = timeline_.shareAt(row);
    auto d = delegate();
    // Nothing happens when the row has no share or the delegate is gone.
    if (share && d) d->myShareItemClick(share->share_id());
}

}  // namespace norvi

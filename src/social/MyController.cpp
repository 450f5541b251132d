/*
 * Builds the signed-in member's social home as a scroll view: a bar of four tappable counts above
 * five list entries, with hairline separators added after layout. viewDidLoad sends the single
 * login read through requests_. overlay_ stays up until requestDone hides it and routes the reply
 * to applyLogin, which either fills the four count labels or signs out on the phone. Each entry
 * pushes its list screen through push, which does nothing when the screen is on no navigation
 * stack. The entries that need a member pass storedUserId, never uid_.
 */
#include "social/MyController.h"

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "social/AllShareController.h"
#include "social/AtmeController.h"
#include "social/FollowFansController.h"
#include "social/MyLoveController.h"
#include "social/MyMsgController.h"
#include "social/MyShareController.h"
#include "social/UCommentController.h"
#include "social/User.h"
#include "social/WaterFlowController.h"

namespace norvi {

namespace {

// Who is signed in and that member's counts; the envelope's session and password say who asks. A stored
// reply stands in when the network fails.
constexpr auto kHomeLogin = ServerCall::read("", "login");

// The count bar's height, so the first list entry starts right below it, at y 80.
constexpr double kCountsHeight = 80;
// Added to 340 for the content height, so the content runs to 390, past the last separator at
// 339.4.
constexpr double kRowHeight = 50;

// The signed-in member's id as a number, as every entry hands it on.
std::int32_t storedUserId() { return textIntValue(GlobalVariables::sharedInstance().user_id().value_or("")); }

}  // namespace

MyController::MyController() = default;
MyController::~MyController() = default;

void MyController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::gray(0.95));
    // The scroll view is 64 points shorter than the screen and bounces vertically even when its
    // content fits.
    scrollview_ = std::make_shared<ScrollView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    scrollview_->setAlwaysBounceVertical(true);
    root->addSubview(scrollview_);
    // Targets hold the screen weakly, so a button never keeps it alive, and a tap after the screen
    // is gone does nothing; entry wraps a member action as such a target.
    const auto weak = weakSelf<MyController>();
    auto entry = [weak](void (MyController::*action)()) {
        return [weak, action](Control&) {
            if (auto screen = weak.lock()) (screen.get()->*action)();
        };
    };

    // The four counts, each over its caption, each a way into its list.
    struct Count {
        const char* caption;
        // Where the made label is stored, so applyLogin can later set its text through the member.
        std::shared_ptr<Label>* label;
        void (MyController::*action)();
    };
    // Left to right: fans, photos, likes, follows, each a quarter of the width; on a 320-point
    // screen they sit 80 wide at x 0, 80, 160 and 240.
    const Count counts[] = {{"粉丝", &fansLabal_, &MyController::fansAction},
                            {"照片", &photoLabel_, &MyController::photoAction},
                            {"喜欢", &loveLabel_, &MyController::loveAction},
                            {"关注", &followLabel_, &MyController::followAction}};
    const double width = bounds.width() / 4;
    auto countsBar = std::make_shared<View>(Rect(0, 0, bounds.width(), kCountsHeight));
    countsBar->setBackgroundColor(Color::white());
    double x = 0;
    for (const Count& c : counts) {
        auto button = std::make_shared<Button>(Rect(x, 0, width, kCountsHeight));
        button->addTarget(entry(c.action), ControlEvent::TouchUpInside);
        *c.label = std::make_shared<Label>(Rect(0, 18, width, 22));
        (*c.label)->setFont(Font::boldSystemFont(18));
        (*c.label)->setTextAlignment(TextAlignment::Center);
        button->addSubview(*c.label);
        // The caption sits below the count inside the 80-high button: the count spans y 18 to 40
        // and the caption y 44 to 62.
        auto caption = std::make_shared<Label>(Rect(0, 44, width, 18));
        caption->setText(std::string(c.caption));
        caption->setFont(Font::systemFont(13));
        caption->setTextColor(Color::gray(0.5));
        caption->setTextAlignment(TextAlignment::Center);
        button->addSubview(caption);
        countsBar->addSubview(button);
        x += width;
    }
    scrollview_->addSubview(countsBar);

    // The lists, in two groups: the timelines, then what others sent the member.
    struct Entry {
        const char* title;
        double y;
        void (MyController::*action)();
    };
    // Each y is set by hand rather than stacked: friends' activity at 80, right under the counts,
    // then my shares at 129.9, then comments on me, mentions and private messages 50 apart from
    // 189.9.
    const Entry entries[] = {{"好友动态", kCountsHeight, &MyController::attentionPeopleAction},
                             {"我的分享", 129.9, &MyController::myPublishAction},
                             {"评论我的", 189.9, &MyController::commentAction},
                             {"@我的", 239.9, &MyController::atmeAction},
                             {"私信", 289.9, &MyController::messageAction}};
    for (const Entry& e : entries) {
        // The first row is 49.4 high and the rest 49.5, so each ends exactly at the separator
        // drawn below it: 80 + 49.4 = 129.4, and 129.9 + 49.5 = 179.4.
        auto button = std::make_shared<Button>(Rect(0, e.y, bounds.width(), e.y == kCountsHeight ? 49.4 : 49.5));
        button->setBackgroundColor(Color::white());
        button->setTitle(std::string(e.title), ControlState::Normal);
        button->setTitleColor(Color::gray(0.24), ControlState::Normal);
        button->titleLabel()->setFont(Font::systemFont(15));
        // Titles sit on the left, 18 points in, in line with the indented separators.
        button->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
        button->setContentEdgeInsets(EdgeInsets(0, 18, 0, 0));
        button->addTarget(entry(e.action), ControlEvent::TouchUpInside);
        scrollview_->addSubview(button);
    }
    scrollview_->setContentSize(Size(bounds.width(), 340 + kRowHeight));
    setView(root);
}

void MyController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The delegate is set before loadNetData sends, so the login reply has a receiver.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    loadNetData();
    // The title is the stored user name, set before the reply arrives and never changed by it.
    setTitle(GlobalVariables::sharedInstance().user_name());
    // Separators are added after loadView's buttons, so they draw on top of them.
    initMyView();
}

// Lines at x 0 span the full width and close a group (below my shares, below private messages);
// the others start 18 in, under the titles.
void MyController::initMyView() {
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{18, 129.4}, {0, 179.4}, {18, 239.4}, {18, 289.4}, {0, 339.4}})
        scrollview_->addSubview(getLineView(x, y));
}

std::shared_ptr<View> MyController::getLineView(double x, double lineY) {
    // Reads the view's frame width, so it must run after loadView has set the view.
    const double width = view()->frame().width();
    auto line = std::make_shared<View>(Rect(x, lineY, width - x, 0.5));
    line->setBackgroundColor(Color(0.24, 0.24, 0.24, 0.2));
    return line;
}

void MyController::loadNetData() {
    overlay_.show(view());
    requests_.send(kHomeLogin);
}

void MyController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Only the login read is routed to applyLogin; a reply for no route goes to NoReply::alert.
    static const ReplyRoutes<MyController> routes{{{kHomeLogin.ctl, kHomeLogin.act, &MyController::applyLogin}},
                                                  NoReply::alert()};
    // Hidden before dispatch, whichever route the reply takes.
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void MyController::applyLogin(const nlohmann::json& reply) {
    // Any return other than 1 signs out on the phone and then shows the reply's info text.
    if (toInt(reply, "return") != 1) {
        userExitActionS();
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    User user;
    const auto home = reply.find("home_user");
    // With no home_user, the User is read from a null JSON, and the labels show whatever counts
    // that gives.
    user.setJson(home != reply.end() ? *home : nlohmann::json());
    // The labels exist from loadView; they are set in the bar's order: fans, photos, likes,
    // follows.
    fansLabal_->setText(std::to_string(user.fans()));
    photoLabel_->setText(std::to_string(user.photos()));
    loveLabel_->setText(std::to_string(user.favs()));
    followLabel_->setText(std::to_string(user.follows()));
}

void MyController::userExitActionS() {
    auto& app = GlobalVariables::sharedInstance();
    // All six fields emptied, the user id included, so storedUserId reads an empty string
    // afterwards.
    app.setUserInfo("", "", "", "", "", "");
    app.setSessionId("");
    // The clearing happens either way; the pop only runs when the screen is on a stack.
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void MyController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MyController::followAction() {
    auto follows = std::make_shared<FollowFansController>();
    follows->setUid(storedUserId());
    // followAction opens type 0 of this list screen and fansAction type 1, both for the stored id.
    follows->setType(0);
    push(follows);
}

void MyController::fansAction() {
    auto fans = std::make_shared<FollowFansController>();
    fans->setUid(storedUserId());
    fans->setType(1);
    push(fans);
}

// The one count entry that hands no member id to its screen.
void MyController::loveAction() { push(std::make_shared<MyLoveController>()); }

void MyController::photoAction() {
    auto album = std::make_shared<WaterFlowController>();
    album->setUid(storedUserId());
    push(album);
}

void MyController::attentionPeopleAction() {
    auto timeline = std::make_shared<AllShareController>();
    // Screens that take no member id are opened by nib name alone.
    timeline->setNibName(std::string("AllShareController"));
    push(timeline);
}

void MyController::myPublishAction() {
    auto shares = std::make_shared<MyShareController>();
    shares->setUid(storedUserId());
    // With isuseDelegate false, a row tap on that screen does nothing (see
    // MyShareController::rowTapped).
    shares->setIsuseDelegate(false);
    push(shares);
}

void MyController::commentAction() {
    auto comments = std::make_shared<UCommentController>();
    comments->setNibName(std::string("UCommentController"));
    push(comments);
}

void MyController::atmeAction() {
    auto mentions = std::make_shared<AtmeController>();
    mentions->setNibName(std::string("AtmeController"));
    push(mentions);
}

void MyController::messageAction() {
    auto mailbox = std::make_shared<MyMsgController>();
    mailbox->setNibName(std::string("MyMsgController"));
    push(mailbox);
}

}  // namespace norvi

/*
 * Runs the share tab: two feeds kept by ListTabs, newest and hottest, plus one advert probe sent
 * when the view loads. The probe's reply appends to advsArray_ and sets hasAdv_. Each feed reads
 * hasAdv_ when it is made and again each time it is shown, so a banner closed through cloceAdv in
 * one feed also goes from the other. The feeds report thumbnail and advert taps through
 * ShareWaterfallDelegate, and this screen opens the share detail or the advert's screen. The bar
 * buttons open the composer, and the member's own screen or the sign-in screen.
 */
#include "social/ShareController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/AdJump.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "social/CameraController.h"
#include "social/MyController.h"
#include "social/ShareDetailController.h"
#include "social/ShareWaterfallController.h"
#include "widgets/PillbarControl.h"

namespace norvi {

namespace {

// The unfiltered first page, read only for its adverts; act only, cached.
constexpr auto kAdvertProbe = ServerCall::read("", "sharelist");

// The segments: the newest shares, then the hottest. The index is also the list code ListTabs hands back.
constexpr std::int32_t kNewestSegment = 0;
constexpr std::int32_t kHottestSegment = 1;
// A feed fills the view under the status and navigation bars.
constexpr double kFeedHeightLess = 64;

// Sixteen characters hold any int's decimal text, sign included.
std::string shareTabNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// A share's detail from the interface file of its name.
std::shared_ptr<ShareDetailController> shareTabDetail(std::int32_t share_id) {
    auto detail = std::make_shared<ShareDetailController>();
    detail->setNibName(std::string("ShareDetailController"));
    detail->setShare_id(share_id);
    return detail;
}

}  // namespace

ShareController::ShareController()
    : tabs_({{"最新", kNewestSegment, kFeedHeightLess}, {"最热", kHottestSegment, kFeedHeightLess}},
            [this](std::int32_t segmentIndex) { return makeFeed(segmentIndex); }) {}

ShareController::~ShareController() = default;

std::shared_ptr<ShareWaterfallController> ShareController::shownFeed() const {
    return std::dynamic_pointer_cast<ShareWaterfallController>(tabs_.shownList());
}

void ShareController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Set before the probe answers, so a feed made in the meantime starts with the banner flag on;
    // applyProbe may turn it off later.
    hasAdv_ = 1;
    tabs_.build(*this, Rect(10, 10, 150, 40), 0);
    // A kept feed takes the banner flag as it stands each time it comes back, and hears that it appears, so a
    // banner closed in the other feed goes from this one too.
    tabs_.setWillShow([this](ViewController& list) {
        auto* feed = dynamic_cast<ShareWaterfallController*>(&list);
        if (!feed) return;
        feed->setHasAdv(hasAdv_);
        // Called here because ListTabs shows a kept feed without it; the feed rereads the flag
        // when it appears.
        feed->viewWillAppear(false);
    });
    layoutNavButton();
    loadNetData(1);
}

void ShareController::viewWillAppear(bool) { tabs_.willAppear(); }

void ShareController::viewWillDisappear(bool) { tabs_.willDisappear(); }

std::shared_ptr<ViewController> ShareController::makeFeed(std::int32_t segmentIndex) {
    auto feed = std::make_shared<ShareWaterfallController>();
    feed->setCid(0);
    // The two flags exclude each other: segment 1 gives isHot 1 and isNew 0, and segment 0 gives
    // the reverse.
    feed->setIsHot(segmentIndex == kHottestSegment ? 1 : 0);
    feed->setIsNew(segmentIndex == kNewestSegment ? 1 : 0);
    // Read when the feed's view loads, which is before it is first shown.
    feed->setHasAdv(hasAdv_);
    feed->setDelegate(weakSelf<ShareWaterfallDelegate>());
    return feed;
}

void ShareController::layoutNavButton() {
    const std::weak_ptr<ShareController> weak = self<ShareController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_write.png", "ico_write.png", [weak] {
        if (auto tab = weak.lock()) tab->write();
    }));
    auto mine = std::make_shared<Button>(Rect(0, 0, 30, 21));
    mine->setTitle(std::string("我的"), ControlState::Normal);
    mine->titleLabel()->setFont(Font::boldSystemFont(15));
    mine->addTarget(
        [weak](Control&) {
            if (auto tab = weak.lock()) tab->more();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(mine));
}

void ShareController::write() {
    auto composer = std::make_shared<CameraController>();
    composer->setNibName(std::string("CameraController"));
    composer->setCate_type(2);
    if (auto nav = navigationController()) nav->pushViewController(composer, true);
}

void ShareController::more() {
    auto nav = navigationController();
    if (!nav) return;
    if (GlobalVariables::sharedInstance().is_login()) {
        nav->pushViewController(std::make_shared<MyController>(), true);
        return;
    }
    auto login = std::make_shared<LoginController>();
    login->setIsShowBack(true);
    // The sign-in screen gets a back button and is pushed without animation.
    nav->pushViewController(login, false);
}

void ShareController::loadNetData(int page) { requests_.send(kAdvertProbe, {{"page", shareTabNumber(page)}}); }

void ShareController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<ShareController> routes{
        {{kAdvertProbe.ctl, kAdvertProbe.act, &ShareController::applyProbe}}, NoReply::silent()};
    routes.dispatch(*this, reply);
}

void ShareController::applyProbe(const nlohmann::json& reply) {
    // A missing or null "item" alerts and leaves the adverts and hasAdv_ as they were.
    const auto item = reply.find("item");
    if (item == reply.end() || item->is_null()) {
        NorviMessage::alert("服务器访问失败");
        return;
    }
    // Appended, not replaced, so a later probe adds to the adverts already held.
    for (auto& adv : readList<Advs>(reply, "advs")) advsArray_.push_back(std::move(adv));
    // For example, a reply with no adverts gives 0, and each feed hides its banner the next time
    // it is shown.
    hasAdv_ = advsArray_.empty() ? 0 : 1;
}

void ShareController::didSelectThumbAtIndex(const std::vector<Thumbs>& list, const std::string& index) {
    // The index arrives as text; a negative or too-large value, such as "5" for a list of 3, opens
    // nothing.
    const int i = intValue(index);
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return;
    auto detail = shareTabDetail(list[static_cast<std::size_t>(i)].share_id());
    detail->setShareList(list);
    // The detail gets the whole list and the tapped position, so it can page onward from that
    // thumbnail.
    detail->setStartWithIndex(static_cast<std::uint64_t>(i));
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void ShareController::didSelectThumbAtId(std::int32_t share_id) {
    if (auto nav = navigationController()) nav->pushViewController(shareTabDetail(share_id), true);
}

void ShareController::didSelectAdv(const Advs& adv) { didSelect(adv, "adv"); }

// For example, "0" turns the banner off for both feeds as each is next shown.
void ShareController::cloceAdv(const std::string& hasAdv) { hasAdv_ = intValue(hasAdv); }

// Only these link types are handed to the link router; a tap on an advert of any other type is
// ignored.
bool ShareController::routesLinkType(std::int32_t type) {
    switch (type) {
        case 0:
        case 11:
        case 12:
        case 14:
        case 15:
        case 16:
        case 21:
        case 24:
        case 25:
        case 26:
        case 31:
        case 32:
            return true;
        default:
            return false;
    }
}

void ShareController::didSelect(const Advs& adv, const std::string&) {
    // The link router makes the screen, so a type opens here what it opens everywhere else.
    if (!routesLinkType(adv.type())) return;
    auto screen = AdJump::didSelect(adv);
    // If the router returns no screen, nothing opens.
    if (!screen) return;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

}  // namespace norvi

/*
 * Hosts the referrals tab: a ListTabs control with two segments, each 116 points wide, asks
 * makePage for a page by its code. The view lifecycle calls are forwarded to it so the page
 * follows the screen's appearance. Back posts a notification instead of popping. A referral row's
 * request pushes an OtherRecommendController for that user.
 */
#include "affiliate/RecommendController.h"

#include "affiliate/DistributionMoneyLogController.h"
#include "core/BarButtonItemQuelm.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

RecommendController::RecommendController()
    : tabs_({{"分销推荐", 0, 116}, {"分销资金日志", 1, 116}}, [this](std::int32_t code) { return makePage(code); }) {
    setTitle(std::string("推荐"));
}

void RecommendController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::gray(0.93));
    // A weak capture keeps the bar button from holding the controller alive.
    auto weak = weakSelf<RecommendController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
    tabs_.build(*this, Rect(0, 0, 180, 30), 0);
}

void RecommendController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    tabs_.willAppear();
}

void RecommendController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    tabs_.willDisappear();
}

std::shared_ptr<ViewController> RecommendController::makePage(std::int32_t code) {
    // Any code other than 1 yields the referrals page, whose delegate is this controller so its
    // rows can open deeper levels.
    if (code == 1) return std::make_shared<DistributionMoneyLogController>();
    auto referrals = std::make_shared<DistributionRecommendController>();
    referrals->setDelegate(weakSelf<DistributionRecommendControllerDelegate>());
    return referrals;
}

// Posts "back_center" instead of popping the navigation stack; nothing is pushed or popped here.
void RecommendController::back() { NotificationCenter::defaultCenter().postNotification("back_center"); }

void RecommendController::checkOhterRecommend(const std::string& userId) {
    auto other = std::make_shared<OtherRecommendController>();
    other->setUser_id(userId);
    // Without a navigation controller, the new screen is dropped.
    if (auto nav = navigationController()) nav->pushViewController(other, true);
}

}  // namespace norvi

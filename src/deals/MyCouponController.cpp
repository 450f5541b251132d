/*
 * Runs the member's voucher screen as four tabs held in a ListTabs. The constructor gives each tab
 * a title, a state code and a third value, together with a factory that makes a
 * CouponListController for a code. viewDidLoad builds the tab bar, and the appear, disappear and
 * memory-warning events are passed on to the tabs. Each list reports a chosen voucher back through
 * goto_coupon_detail, which pushes the detail screen.
 */
#include "deals/MyCouponController.h"

#include "core/BarButtonItemQuelm.h"
#include "core/MyNaController.h"
#include "deals/CouponDetailController.h"
#include "deals/CouponListController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

// Codes in tab order are 2, 1, 3, 0, so the first tab, "未使用", asks its list for state 2.
MyCouponController::MyCouponController()
    : tabs_({{"未使用", 2, 124}, {"即将过期", 1, 44}, {"已失效", 3, 44}, {"全部", 0, 44}},
            [this](std::int32_t code) { return makeList(code); }) {}

MyCouponController::~MyCouponController() = default;

std::shared_ptr<CouponListController> MyCouponController::shownList() const {
    return std::dynamic_pointer_cast<CouponListController>(tabs_.shownList());
}

void MyCouponController::viewDidLoad() {
    MyNaController::styleScreenBar(*this, true);
    navigationItem().setTitle(std::nullopt);
    tabs_.build(*this, Rect(10, 0, 230, 30), 30);
    // Only as a tab's root does the back item post "selectedIndex" with "3" instead of popping;
    // its handler captures nothing, so it holds no reference to the screen.
    if (isBack_) {
        navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [] {
            NotificationCenter::defaultCenter().postNotification("selectedIndex", std::string("3"));
        }));
    }
}

void MyCouponController::viewWillAppear(bool) {
    tabs_.willAppear();
    // Hides the system back button so only the custom item shows.
    if (isBack_) navigationItem().setHidesBackButton(true);
}

void MyCouponController::viewWillDisappear(bool) { tabs_.willDisappear(); }

// Lets the kept lists go; a tab's list is made again the next time it is chosen.
void MyCouponController::didReceiveMemoryWarning() { tabs_.dropCache(); }

std::shared_ptr<ViewController> MyCouponController::makeList(std::int32_t code) {
    auto list = std::make_shared<CouponListController>();
    // A weak delegate, so the list does not keep this screen alive.
    list->setDelegate(weakSelf<CouponListControllerDelegate>());
    list->setStatus(code);
    return list;
}

void MyCouponController::goto_coupon_detail(const Coupon& coupon) {
    auto detail = std::make_shared<CouponDetailController>();
    detail->setCoupon(coupon);
    // Without a navigation controller the detail screen is made and then dropped.
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace norvi

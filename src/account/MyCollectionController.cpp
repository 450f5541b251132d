/*
 * Hands the building and caching of tabs to ListTabs, which makes each list through makeList with
 * that tab's type (0, 1 or 2). This screen styles the bar, passes appearance events on to the tabs
 * and opens details. Lists have this screen as their delegate, and goCollectionDetail maps a
 * collected item's type to a detail screen.
 */
#include "account/MyCollectionController.h"

#include <nlohmann/json.hpp>

#include "account/CollectionListController.h"
#include "core/DictionaryUtil.h"
#include "core/MyNaController.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

// The deals tab's list is shorter than the others by the bottom bar.
MyCollectionController::MyCollectionController()
    : tabs_({{"团购、商品", 0, 126}, {"优惠券", 1, 64}, {"活动", 2, 64}},
            [this](std::int32_t type) { return makeList(type); }) {}

MyCollectionController::~MyCollectionController() = default;

// Null when nothing is shown yet or the shown controller is not a collection list.
std::shared_ptr<CollectionListController> MyCollectionController::shownList() const {
    return std::dynamic_pointer_cast<CollectionListController>(tabs_.shownList());
}

void MyCollectionController::viewDidLoad() {
    MyNaController::styleScreenBar(*this, true);
    navigationItem().setTitle(std::nullopt);
    // The title is cleared, and the tab control built here sits in the bar instead.
    tabs_.build(*this, Rect(10, 10, 230, 40), 30);
}

void MyCollectionController::viewWillAppear(bool) { tabs_.willAppear(); }

void MyCollectionController::viewWillDisappear(bool) { tabs_.willDisappear(); }

std::shared_ptr<ViewController> MyCollectionController::makeList(std::int32_t type) {
    auto list = std::make_shared<CollectionListController>();
    // The list holds this screen weakly as its delegate.
    list->setDelegate(weakSelf<CollectionListControllerDelegate>());
    list->setType(type);
    return list;
}

void MyCollectionController::goCollectionDetail(const std::string& itemId, const std::string& type) {
    std::shared_ptr<ViewController> detail;
    // "0" opens goods, "1" opens a coupon, and any other type opens an event, whose id is parsed
    // from the text as a number.
    if (type == "0") {
        auto goods = std::make_shared<GoodsDetailController>();
        goods->setGoodId(itemId);
        goods->setType(0);
        detail = goods;
    } else if (type == "1") {
        auto youhui = std::make_shared<YouhuiDetailController>();
        youhui->setYouhuiId(itemId);
        detail = youhui;
    } else {
        auto event = std::make_shared<EventDetailController>();
        event->setEvent_id(intValue(nlohmann::json(itemId)));
        detail = event;
    }
    // Nothing is pushed when there is no navigation controller.
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace norvi

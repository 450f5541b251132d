/*
 * Runs the member's event screen as four tabs held in a ListTabs, each making an
 * EventListController for its state code the first time it is chosen. viewDidLoad builds the tab
 * bar, and the appear and disappear events are passed on to the tabs. With no memory-warning
 * handler, the kept lists stay. A chosen event comes back through goEventDetail, which pushes its
 * detail screen.
 */
#include "deals/MyEventController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/MyNaController.h"
#include "deals/EventDetailController.h"
#include "deals/EventListController.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

MyEventController::MyEventController()
    : tabs_({{"全部", 0, 120}, {"未使用", 1, 58}, {"即将过期", 2, 58}, {"已失效", 3, 58}},
            [this](std::int32_t code) { return makeList(code); }) {}

MyEventController::~MyEventController() = default;

std::shared_ptr<EventListController> MyEventController::shownList() const {
    return std::dynamic_pointer_cast<EventListController>(tabs_.shownList());
}

void MyEventController::viewDidLoad() {
    MyNaController::styleScreenBar(*this, true);
    navigationItem().setTitle(std::nullopt);
    tabs_.build(*this, Rect(10, 10, 250, 40), 20);
}

void MyEventController::viewWillAppear(bool) { tabs_.willAppear(); }

void MyEventController::viewWillDisappear(bool) { tabs_.willDisappear(); }

std::shared_ptr<ViewController> MyEventController::makeList(std::int32_t code) {
    auto list = std::make_shared<EventListController>();
    // A weak delegate, so the list does not keep this screen alive.
    list->setDelegate(weakSelf<EventListControllerDelegate>());
    list->setMyStates(code);
    return list;
}

void MyEventController::goEventDetail(const std::string& eventId) {
    auto detail = std::make_shared<EventDetailController>();
    // The id text is wrapped in JSON so that intValue can turn it into a number; e.g. "57" becomes
    // 57.
    detail->setEvent_id(intValue(nlohmann::json(eventId)));
    // Without a navigation controller the detail screen is made and then dropped.
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace norvi

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "deals/EventListControllerDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/ListTabs.h"

namespace norvi {

class EventListController;
class PillbarControl;

// The member's events, in four tabs by state ("全部", "未使用", "即将过期", "已失效"; codes 0 to 3 in tab
// order). Each tab's list is made the first time it is chosen and kept while the screen lives, memory
// warnings included; a row opens the event's detail.
class MyEventController : public ViewController, public EventListControllerDelegate {
public:
    MyEventController();
    ~MyEventController() override;
    std::string className() const override { return "MyEventController"; }

    const std::map<std::string, std::shared_ptr<ViewController>>& actCache() const { return tabs_.cache(); }
    const std::shared_ptr<PillbarControl>& segment() const { return tabs_.segment(); }
    // The list on screen, null before the first appearance.
    std::shared_ptr<EventListController> shownList() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void goEventDetail(const std::string& eventId) override;

private:
    std::shared_ptr<ViewController> makeList(std::int32_t code);

    ListTabs tabs_;
};

}  // namespace norvi

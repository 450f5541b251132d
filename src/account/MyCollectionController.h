#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "account/CollectionListControllerDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/ListTabs.h"

namespace norvi {

class CollectionListController;
class PillbarControl;

// The signed-in user's collected deals and goods, coupons and events, in three tabs chosen in the navigation
// bar ("团购、商品", "优惠券", "活动"). Each tab's list is made the first time it is chosen and kept while the
// screen lives; a row opens the collected item's detail.
class MyCollectionController : public ViewController, public CollectionListControllerDelegate {
public:
    MyCollectionController();
    ~MyCollectionController() override;
    std::string className() const override { return "MyCollectionController"; }

    const std::map<std::string, std::shared_ptr<ViewController>>& actCache() const { return tabs_.cache(); }
    const std::shared_ptr<PillbarControl>& segment() const { return tabs_.segment(); }
    // The list on screen, null before the first appearance.
    std::shared_ptr<CollectionListController> shownList() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void goCollectionDetail(const std::string& itemId, const std::string& type) override;

private:
    std::shared_ptr<ViewController> makeList(std::int32_t type);

    ListTabs tabs_;
};

}  // namespace norvi

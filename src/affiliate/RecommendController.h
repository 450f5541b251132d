#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "affiliate/DistributionRecommendController.h"
#include "platform/ui/ViewController.h"
#include "widgets/ListTabs.h"

namespace norvi {

// The affiliate centre's referrals tab, "推荐": a control in the navigation bar switches between the members
// this member referred ("分销推荐") and the earnings log ("分销资金日志"); each page is made once and kept.
// A referral row's button opens the referrals of that member.
class RecommendController : public ViewController, public DistributionRecommendControllerDelegate {
public:
    RecommendController();
    std::string className() const override { return "RecommendController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void back();
    void checkOhterRecommend(const std::string& userId) override;

    const ListTabs& tabs() const { return tabs_; }

private:
    std::shared_ptr<ViewController> makePage(std::int32_t code);

    ListTabs tabs_;
};

}  // namespace norvi

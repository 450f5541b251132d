// The four roots of the affiliate centre carry their titles from plain initialisation, so the centre's tab
// items, which take the titles of their stacks, are named before any root has loaded its view.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "affiliate/DistributionWithdrawalsController.h"
#include "affiliate/MarketDistributionController.h"
#include "affiliate/MyDistributionController.h"
#include "affiliate/RecommendController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UiTesting.h"

namespace norvi {
namespace {

TEST(AffiliateRootTitlesTest, EachRootIsTitledWhenMade) {
    resetUiStateForTesting();
    struct Case {
        const char* title;
        std::function<std::shared_ptr<ViewController>()> make;
    } cases[] = {
        {"我的", [] { return std::make_shared<MyDistributionController>(); }},
        {"市场", [] { return std::make_shared<MarketDistributionController>(); }},
        {"提现", [] { return std::make_shared<DistributionWithdrawalsController>(); }},
        {"推荐", [] { return std::make_shared<RecommendController>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto root = c.make();
        EXPECT_FALSE(root->isViewLoaded());
        EXPECT_EQ(root->title().value_or(""), c.title);
        EXPECT_EQ(root->navigationItem().title().value_or(""), c.title);
    }
    resetUiStateForTesting();
}

}  // namespace
}  // namespace norvi

// The sample home page's entries reach the screens that no list leads to: the affiliate centre, the member's
// affiliate shop and the members nearby, through the link router as the home page routes a tapped entry; the
// category entries stay as they were, the first five on the first page.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AdJump.h"
#include "core/Advs.h"
#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "deals/SampleRoutesFixture.h"
#include "platform/ui/ViewController.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using SampleHomeEntriesTest = SampleRoutesFixture;

TEST_F(SampleHomeEntriesTest, OpenTheAffiliateCentreTheShopAndTheMembersNearby) {
    TempEnvironment env;
    GlobalVariables::sharedInstance().setUser_id(std::string("101"));
    const auto entries = readSharedList<Advs>(ask("index", "index", json::object()), "indexs");
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry->name().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"美食", "电影", "酒店", "休闲娱乐", "商城", "分销中心", "我的小店",
                                               "附近会员", "优惠券", "活动", "资讯"}));
    const struct {
        const char* name;
        const char* screen;
    } targets[] = {{"分销中心", "SwitchdeckController"},
                   {"我的小店", "DistributionShopController"},
                   {"附近会员", "FriendController"}};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        std::shared_ptr<ViewController> screen;
        for (const auto& entry : entries)
            if (entry->name() == std::string(target.name)) screen = AdJump::didSelect(*entry);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), target.screen);
    }
}

}  // namespace
}  // namespace norvi

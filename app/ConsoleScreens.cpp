#include "ConsoleScreens.h"

#include <functional>
#include <utility>

#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionShopGoodsController.h"
#include "core/MyNaController.h"
#include "social/AllShareController.h"
#include "social/AtmeController.h"
#include "social/MyController.h"
#include "social/MyMsgController.h"
#include "social/MyShareController.h"
#include "social/ShareController.h"
#include "social/ShareDetailController.h"

namespace norvi {

namespace {

using Maker = std::function<std::shared_ptr<ViewController>()>;

const std::vector<std::pair<std::string, Maker>>& table() {
    static const std::vector<std::pair<std::string, Maker>> screens{
        // The share tab: its two feeds, the composer and the social home. No tab of the shell holds it, so it
        // comes as the root of a navigation stack of its own, where its write button stays.
        {"ShareController", [] { return MyNaController::withRoot(std::make_shared<ShareController>()); }},
        // The link router opens it for link type 51; no sample advert carries that type.
        {"DistributionShopController", [] { return std::make_shared<DistributionShopController>(); }},
        // Nothing opens it; its one setting is the goods type, the group-buy deals here.
        {"DistributionShopGoodsController", [] { return std::make_shared<DistributionShopGoodsController>(); }},
        // A share as the share tab opens it from its feed: the sample feed's first three shares, from the first.
        {"ShareDetailController",
         [] {
             std::vector<Thumbs> feed(3);
             for (std::size_t i = 0; i < feed.size(); ++i) feed[i].setShare_id(100 + static_cast<std::int32_t>(i));
             auto detail = std::make_shared<ShareDetailController>();
             detail->setShare_id(100);
             detail->setShareList(std::move(feed));
             return detail;
         }},
        // The timelines. The member page is the sample member's (101).
        {"MyShareController",
         [] {
             auto page = std::make_shared<MyShareController>();
             page->setUid(101);
             return page;
         }},
        {"AllShareController", [] { return std::make_shared<AllShareController>(); }},
        {"AtmeController", [] { return std::make_shared<AtmeController>(); }},
        // The signed-in member's social home (the share tab's "我的" opens it too).
        {"MyController", [] { return std::make_shared<MyController>(); }},
        // The mailbox (sign in first: it is the member's).
        {"MyMsgController", [] { return std::make_shared<MyMsgController>(); }},
    };
    return screens;
}

}  // namespace

std::shared_ptr<ViewController> ConsoleScreens::make(const std::string& name) {
    for (const auto& [screenName, maker] : table())
        if (screenName == name) return maker();
    return nullptr;
}

std::vector<std::string> ConsoleScreens::names() {
    std::vector<std::string> out;
    for (const auto& entry : table()) out.push_back(entry.first);
    return out;
}

}  // namespace norvi

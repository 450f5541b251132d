#include "ConsoleScreens.h"

#include <functional>
#include <utility>

#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionShopGoodsController.h"
#include "social/MyMsgController.h"
#include "social/ShareWaterfallController.h"

namespace norvi {

namespace {

using Maker = std::function<std::shared_ptr<ViewController>()>;

const std::vector<std::pair<std::string, Maker>>& table() {
    static const std::vector<std::pair<std::string, Maker>> screens{
        // The share tab's newest feed: no category or tag, newest first, with the banner. No tab opens it yet.
        {"ShareWaterfallController",
         [] {
             auto feed = std::make_shared<ShareWaterfallController>();
             feed->setCid(0);
             feed->setIsHot(0);
             feed->setIsNew(1);
             feed->setHasAdv(1);
             return feed;
         }},
        // The link router opens it for link type 51; no sample advert carries that type.
        {"DistributionShopController", [] { return std::make_shared<DistributionShopController>(); }},
        // Nothing opens it; its one setting is the goods type, the group-buy deals here.
        {"DistributionShopGoodsController", [] { return std::make_shared<DistributionShopGoodsController>(); }},
        // The social home opens it; here it opens straight away (sign in first: it is the member's mailbox).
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

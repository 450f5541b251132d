#include "ConsoleScreens.h"

#include <functional>
#include <utility>

#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionShopGoodsController.h"
#include "core/MyNaController.h"
#include "social/ShareController.h"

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

#include "ConsoleScreens.h"

#include <functional>
#include <utility>
#include <vector>

#include "social/ShareWaterfallController.h"

namespace norvi {

namespace {

using Make = std::function<std::shared_ptr<ViewController>()>;

const std::vector<std::pair<std::string, Make>>& consoleScreenTable() {
    static const std::vector<std::pair<std::string, Make>> table = {
        // As the share tab sets its newest feed: no category or tag, newest first, with the banner.
        {"ShareWaterfallController",
         [] {
             auto feed = std::make_shared<ShareWaterfallController>();
             feed->setCid(0);
             feed->setIsHot(0);
             feed->setIsNew(1);
             feed->setHasAdv(1);
             return feed;
         }},
    };
    return table;
}

}  // namespace

std::shared_ptr<ViewController> ConsoleScreens::make(const std::string& name) {
    for (const auto& [known, make] : consoleScreenTable()) {
        if (known == name) return make();
    }
    return nullptr;
}

std::string ConsoleScreens::names() {
    std::string out;
    for (const auto& entry : consoleScreenTable()) out += (out.empty() ? "" : ", ") + entry.first;
    return out;
}

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace norvi {

class Advs;
class ViewController;

// The link router: the one place where link types map to screens.
class AdJump {
public:
    // A new, not yet shown screen for the link record, with its ids set; nothing for a type without a
    // screen (or a web link without an address). It changes nothing else, so callers may ask twice.
    static std::shared_ptr<ViewController> didSelect(const Advs& link);
    // The affiliate centre: the tab container over four plain stacks (my distribution, the market,
    // withdrawals, recommending), its tab items styled. The router and the account centre both open it.
    static std::shared_ptr<ViewController> affiliateCentre();
    // A store's detail screen.
    static std::shared_ptr<ViewController> merchantDetail(std::int32_t merchantId);
    // The web page screen titled `title`, loading `text` as an address, or showing it as an HTML text.
    static std::shared_ptr<ViewController> webPage(const std::string& title, const std::string& text, bool isHtml);
};

}  // namespace norvi

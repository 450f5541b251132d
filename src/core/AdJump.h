#pragma once

#include <memory>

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
};

}  // namespace norvi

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
};

}  // namespace norvi

#pragma once

#include <string>

namespace norvi {

// What the advert banner tells its host. Both optional: they return whether they were answered.
class AdvViewDelegate {
public:
    virtual ~AdvViewDelegate() = default;
    // The close button was tapped.
    virtual bool closeAdv() { return false; }
    // An advert was tapped; its index as decimal text.
    virtual bool didSelectAdvAtIndex(const std::string& /*index*/) { return false; }
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norvi {

class Advs;
class Thumbs;

// What the share feed tells its host (the share tab); the feed opens no screen itself.
class ShareWaterfallDelegate {
public:
    virtual ~ShareWaterfallDelegate() = default;
    // A thumbnail was tapped: the whole loaded list and the index as decimal text.
    virtual void didSelectThumbAtIndex(const std::vector<Thumbs>& list, const std::string& index) = 0;
    // Declared for hosts; the feed never sends it.
    virtual void didSelectThumbAtId(std::int32_t share_id) = 0;
    virtual void didSelectAdv(const Advs& adv) = 0;
    // The user closed the banner: "0", the host's new banner flag.
    virtual void cloceAdv(const std::string& hasAdv) = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// What the share detail's sections ask of their screen: where a row's tap leads, and the follow button.
class ShareDetailHost {
public:
    virtual ~ShareDetailHost() = default;
    // The title row's follow button.
    virtual void followAuthor() = 0;
    // An avatar of the title, a liker or a reply: the member's share page.
    virtual void openMember(std::int64_t uid) = 0;
    // A picture of the share, by its row: the photo browser over all of them.
    virtual void openPictures(int row) = 0;
    // A linked picture's button: the link type and the id text ("g": the outside shop's address).
    virtual void openLinked(const std::string& type, const std::string& idText) = 0;
};

}  // namespace norvi

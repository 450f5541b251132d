#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace norvi {

class GoodsComment;
class PhotoBrowser;
class ViewController;

// A tap on a comment's photo thumbnail, as a detail screen answers its comment rows' clickImage: the photo
// browser over that comment's full-size photos, opened at the tapped one. The row and photo come as the
// decimal texts the row reports; a text that is no position, or one outside the comments or the comment's
// photos (the list may have changed since the row was filled), opens nothing.
class CommentPhotoTap {
public:
    static std::shared_ptr<PhotoBrowser> browserFor(const std::vector<std::shared_ptr<GoodsComment>>& comments,
                                                    std::string_view rowText, std::string_view indexText);
    // Presents the browser over the screen; false when the tap opens nothing.
    static bool open(ViewController& screen, const std::vector<std::shared_ptr<GoodsComment>>& comments,
                     std::string_view rowText, std::string_view indexText);
};

}  // namespace norvi

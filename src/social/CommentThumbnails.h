#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class Button;
class Control;
class ImageView;
class View;

// A rated comment's photo thumbnails as its rows lay them out (the comment list's rows and the member's own
// comments): from x 20, a 50 x 50 picture under a transparent 60 x 60 button tagged with the photo's index,
// side by side, a new line 66 points lower once a button's right edge passes the row width less 20. A row
// filled again shows only its new comment's thumbnails.
class CommentThumbnails {
public:
    using Tap = std::function<void(Control& button)>;

    CommentThumbnails();
    ~CommentThumbnails();

    // Takes away the thumbnails placed before.
    void clear();
    // Places one thumbnail per address on `into` from `top` down, each button telling `tap`, in place of the
    // ones placed before; answers the bottom of the last line (its top + 60).
    double place(View& into, const std::vector<std::string>& addresses, double top, double rowWidth, const Tap& tap);

    // The bottom place() answers for `count` thumbnails, without placing any (rows measure with it).
    static double bottom(std::size_t count, double top, double rowWidth);

    const std::vector<std::shared_ptr<ImageView>>& views() const { return views_; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

private:
    std::vector<std::shared_ptr<ImageView>> views_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace norvi

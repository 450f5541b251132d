/*
 * Places thumbnail pictures with transparent tap buttons on top. bottom computes the same bottom
 * edge without building views. place and bottom take the same x and y steps, so a measured row
 * matches the row laid out. The placed views are kept so that clear can take them off their
 * superview before the next fill.
 */
#include "social/CommentThumbnails.h"

#include <cstdint>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kThumbnailsX = 20;
constexpr double kThumbnailButtonSide = 60;
constexpr double kThumbnailLineStep = 66;

}  // namespace

CommentThumbnails::CommentThumbnails() = default;
CommentThumbnails::~CommentThumbnails() = default;

void CommentThumbnails::clear() {
    for (const auto& view : views_) view->removeFromSuperview();
    for (const auto& button : buttons_) button->removeFromSuperview();
    views_.clear();
    buttons_.clear();
}

double CommentThumbnails::bottom(std::size_t count, double top, double rowWidth) {
    double x = kThumbnailsX;
    double y = top;
    // Runs count - 1 steps, because lines wrap only between thumbnails. With width 200 the limit
    // is 180: x goes 20, 80, 140, then wraps. So 4 thumbnails from top 0 end at 66 + 60 = 126. A
    // count of 0 still answers top + 60.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (x + kThumbnailButtonSide > rowWidth - 20) {
            x = kThumbnailsX;
            y += kThumbnailLineStep;
        } else {
            x += kThumbnailButtonSide;
        }
    }
    return y + kThumbnailButtonSide;
}

double CommentThumbnails::place(View& into, const std::vector<std::string>& addresses, double top, double rowWidth,
                                const Tap& tap) {
    clear();
    double x = kThumbnailsX;
    double y = top;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // The 50-point picture starts 5 points above and left of its 60-point button.
        auto photo = std::make_shared<ImageView>(Rect(x - 5, y - 5, 50, 50));
        homerow::loadPicture(photo, addresses[i]);
        into.addSubview(photo);
        views_.push_back(photo);

        auto button = std::make_shared<Button>(Rect(x, y, kThumbnailButtonSide, kThumbnailButtonSide));
        button->setBackgroundColor(Color::clear());
        // The tag carries the photo's index, so the tap handler can tell which photo was tapped
        // from the sender.
        button->setTag(static_cast<std::int64_t>(i));
        // The lambda copies tap, so the button keeps it after place returns.
        button->addTarget([tap](Control& sender) { tap(sender); }, ControlEvent::TouchUpInside);
        into.addSubview(button);
        buttons_.push_back(button);

        // Breaks before stepping, so y stays on the last thumbnail's line, matching bottom's count
        // - 1 steps.
        if (i + 1 == addresses.size()) break;
        if (button->frame().maxX() > rowWidth - 20) {
            x = kThumbnailsX;
            y += kThumbnailLineStep;
        } else {
            x += kThumbnailButtonSide;
        }
    }
    return y + kThumbnailButtonSide;
}

}  // namespace norvi

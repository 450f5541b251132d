/*
 * Turns a tapped row's decimal row and photo texts into a photo browser. Each text is checked
 * against the current sizes before it indexes anything.
 */
#include "social/CommentPhotoTap.h"

#include <charconv>
#include <optional>

#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ViewController.h"
#include "social/GoodsComment.h"

namespace norvi {

namespace {

// The position a decimal text names when it lies below `count`.
std::optional<std::size_t> tappedPosition(std::string_view text, std::size_t count) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Rejects an empty text, text with trailing characters ("2a"), a sign, an out-of-range number,
    // and any value not below count, so "3" with 3 comments opens nothing.
    if (text.empty() || ec != std::errc() || ptr != end || value >= count) return std::nullopt;
    return value;
}

}  // namespace

std::shared_ptr<PhotoBrowser> CommentPhotoTap::browserFor(const std::vector<std::shared_ptr<GoodsComment>>& comments,
                                                          std::string_view rowText, std::string_view indexText) {
    const auto row = tappedPosition(rowText, comments.size());
    // A null entry in the list opens nothing either.
    const GoodsComment* comment = row ? comments[*row].get() : nullptr;
    if (!comment) return nullptr;
    const auto index = tappedPosition(indexText, comment->oimages().size());
    if (!index) return nullptr;
    return PhotoBrowser::make(comment->oimages(), static_cast<int>(*index));
}

bool CommentPhotoTap::open(ViewController& screen, const std::vector<std::shared_ptr<GoodsComment>>& comments,
                           std::string_view rowText, std::string_view indexText) {
    auto browser = browserFor(comments, rowText, indexText);
    // False when no browser could be built or presentViewController reports failure.
    return browser && screen.presentViewController(browser, true);
}

}  // namespace norvi

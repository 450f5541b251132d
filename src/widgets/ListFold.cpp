#include "widgets/ListFold.h"

#include <utility>

namespace norvi {

ListFold::ListFold(std::size_t foldedCount, std::string firstTitle)
    : foldedCount_(foldedCount), foldedTitle_(std::move(firstTitle)) {}

// With n = 3, five entries show 3 when folded and 5 when unfolded. Two entries show 2 either way,
// because no foot is shown.
std::size_t ListFold::shownCount() const { return unfolded_ || !showsFoot() ? total_ : foldedCount_; }

const std::string& ListFold::footTitle() const { return unfolded_ ? unfoldedTitle_ : foldedTitle_; }

bool ListFold::toggle() {
    if (!showsFoot()) return false;
    if (unfolded_) {
        fold();
    } else {
        unfolded_ = true;
    }
    return true;
}

void ListFold::fold() {
    unfolded_ = false;
    // After the first fold back, a custom first title is gone for good.
    foldedTitle_ = kFoldedTitle;
}

}  // namespace norvi

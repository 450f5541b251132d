#pragma once

#include <string>

namespace norvi {

// Told of a tap on a comment's photo thumbnail: the row's number as decimal text and the photo's index in the
// comment's pictures as decimal text.
class CommentListCellDelegate {
public:
    virtual ~CommentListCellDelegate() = default;
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace norvi {

class CommentListCell;
class CommentListCellDelegate;
class GoodsComment;
class TableViewCell;

// What a detail screen's section of comment rows does with each row: find its comment, measure it (without
// building a row), fill the shown cell, and make a white row that tells the screen of photo taps.
class CommentRows {
public:
    using Comments = std::vector<std::shared_ptr<GoodsComment>>;

    // The comment at the row, or nothing outside the list.
    static const GoodsComment* at(const Comments& comments, int row);
    // The row's height as a row filled with the comment lays it out; 0 without a comment.
    static double measure(const GoodsComment* comment, int row);
    // Fills the cell when it is a comment row and there is a comment.
    static void fill(TableViewCell& cell, const GoodsComment* comment, int row);
    static std::shared_ptr<CommentListCell> make(const std::string& reuseId,
                                                 std::weak_ptr<CommentListCellDelegate> delegate);
};

}  // namespace norvi

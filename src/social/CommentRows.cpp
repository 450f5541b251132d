/*
 * Joins a comment list to CommentListCell rows. Each step tolerates a stale row index, a missing
 * comment or a cell of another class by doing nothing.
 */
#include "social/CommentRows.h"

#include <cstdint>

#include "social/CommentListCell.h"
#include "social/GoodsComment.h"

namespace norvi {

const GoodsComment* CommentRows::at(const Comments& comments, int row) {
    // Negative rows and rows at or past the end give null, e.g. row 5 of 5 comments.
    if (row < 0 || static_cast<std::size_t>(row) >= comments.size()) return nullptr;
    return comments[static_cast<std::size_t>(row)].get();
}

double CommentRows::measure(const GoodsComment* comment, int) {
    return comment ? CommentListCell::rowHeight(*comment) : 0;
}

void CommentRows::fill(TableViewCell& cell, const GoodsComment* comment, int row) {
    auto* shown = dynamic_cast<CommentListCell*>(&cell);
    // A cell of another class, or a row without a comment, is left untouched.
    if (shown && comment) shown->setCellContent(*comment, static_cast<std::uint64_t>(row));
}

std::shared_ptr<CommentListCell> CommentRows::make(const std::string& reuseId,
                                                   std::weak_ptr<CommentListCellDelegate> delegate) {
    auto cell = std::make_shared<CommentListCell>(TableViewCell::Style::Default, reuseId);
    cell->setDelegate(std::move(delegate));
    cell->setBackgroundColor(Color::white());
    return cell;
}

}  // namespace norvi

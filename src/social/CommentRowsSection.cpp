/*
 * Fits CommentRows to the Section interface. The comment list and delegate are fetched through the
 * screen's callbacks at each call, so rows follow the screen's current list. A missing callback or
 * a null list counts as zero rows.
 */
#include "social/CommentRowsSection.h"

#include <utility>

#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentListCellDelegate.h"
#include "social/CommentRows.h"
#include "social/GoodsComment.h"

namespace norvi {

CommentRowsSection::CommentRowsSection(CommentsOf comments, DelegateOf delegate, std::string reuseId)
    : comments_(std::move(comments)), delegate_(std::move(delegate)), reuseId_(std::move(reuseId)) {}

const GoodsComment* CommentRowsSection::comment(int row) const {
    const Comments* list = comments_ ? comments_() : nullptr;
    return list ? CommentRows::at(*list, row) : nullptr;
}

int CommentRowsSection::rowCount() const {
    const Comments* list = comments_ ? comments_() : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}

double CommentRowsSection::rowHeight(int row) {
    // The measuring lambda looks the comment up when it runs, so a row outside the list measures
    // 0.
    return measuredHeight(row, [this, row] { return CommentRows::measure(comment(row), row); });
}

std::shared_ptr<TableViewCell> CommentRowsSection::makeCell(int, const std::string& reuseId) {
    std::weak_ptr<CommentListCellDelegate> delegate;
    // When the callback is missing or returns null, the cell gets an empty weak pointer and its
    // photo taps reach no one.
    if (auto d = delegate_ ? delegate_() : nullptr) delegate = d;
    auto cell = CommentRows::make(reuseId, delegate);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void CommentRowsSection::fillCell(TableViewCell& cell, int row) { CommentRows::fill(cell, comment(row), row); }

}  // namespace norvi

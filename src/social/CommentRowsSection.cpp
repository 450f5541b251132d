#include "social/CommentRowsSection.h"

#include <cstdint>
#include <utility>

#include "deals/GoodsComment.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentListCellDelegate.h"

namespace norvi {

CommentRowsSection::CommentRowsSection(CommentsOf comments, DelegateOf delegate, std::string reuseId)
    : comments_(std::move(comments)), delegate_(std::move(delegate)), reuseId_(std::move(reuseId)) {}

const GoodsComment* CommentRowsSection::comment(int row) const {
    const Comments* list = comments_ ? comments_() : nullptr;
    if (!list || row < 0 || static_cast<std::size_t>(row) >= list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(row)].get();
}

int CommentRowsSection::rowCount() const {
    const Comments* list = comments_ ? comments_() : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}

double CommentRowsSection::rowHeight(int row) {
    return measuredHeight(row, [this, row] {
        const GoodsComment* c = comment(row);
        if (!c) return 0.0;
        CommentListCell scratch(TableViewCell::Style::Default, reuseId_ + ".scratch");
        return scratch.setCellContent(*c, static_cast<std::uint64_t>(row));
    });
}

std::shared_ptr<TableViewCell> CommentRowsSection::makeCell(int, const std::string& reuseId) {
    auto cell = std::make_shared<CommentListCell>(TableViewCell::Style::Default, reuseId);
    if (auto d = delegate_ ? delegate_() : nullptr) cell->setDelegate(d);
    cell->setBackgroundColor(Color::white());
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void CommentRowsSection::fillCell(TableViewCell& cell, int row) {
    auto* c = dynamic_cast<CommentListCell*>(&cell);
    if (const GoodsComment* shown = comment(row); c && shown)
        c->setCellContent(*shown, static_cast<std::uint64_t>(row));
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentListCellDelegate.h"
#include "social/CommentRows.h"

namespace norvi {

// The first comments of a detail screen as a section over the screen's own section base `Base` (a
// StateSection whose host has clickImage): a comment row per comment the section's comments() gives, filled
// each time it shows and measured once per accepted reply; the section is the rows' delegate and hands a photo
// tap to the host.
//
//     class CommentsSection : public DetailCommentRows<EdSection> {
//         using DetailCommentRows::DetailCommentRows;
//         const CommentRows::Comments* comments() const override { return &state().comments; }
//     };
template <typename Base>
class DetailCommentRows : public Base, public CommentListCellDelegate {
public:
    using Base::Base;

    int rowCount() const override {
        const CommentRows::Comments* list = comments();
        return list ? static_cast<int>(list->size()) : 0;
    }
    double rowHeight(int row) override {
        return this->measuredHeight(row, [this, row] { return CommentRows::measure(comment(row), row); });
    }
    void fillCell(TableViewCell& cell, int row) override { CommentRows::fill(cell, comment(row), row); }
    void clickImage(const std::string& rowText, const std::string& indexText) override {
        if (auto h = this->host()) h->clickImage(rowText, indexText);
    }

protected:
    // The comments shown; nothing while there are none.
    virtual const CommentRows::Comments* comments() const = 0;
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return CommentRows::make(reuseId, this->template selfAs<CommentListCellDelegate>());
    }

private:
    const GoodsComment* comment(int row) const {
        const CommentRows::Comments* list = comments();
        return list ? CommentRows::at(*list, row) : nullptr;
    }
};

}  // namespace norvi

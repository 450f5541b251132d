#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Section.h"

namespace norvi {

class CommentListCellDelegate;
class GoodsComment;

// The first comments of a detail screen as one section: a CommentListCell per comment, filled each time it
// shows, its delegate the screen (for photo taps); each row measured once per accepted reply by filling a
// scratch cell with its comment. The screen tells the comments (nothing while it has none) and its delegate.
class CommentRowsSection : public Section {
public:
    using Comments = std::vector<std::shared_ptr<GoodsComment>>;
    using CommentsOf = std::function<const Comments*()>;
    using DelegateOf = std::function<std::shared_ptr<CommentListCellDelegate>()>;

    CommentRowsSection(CommentsOf comments, DelegateOf delegate, std::string reuseId);

    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int) const override { return reuseId_; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;

private:
    const GoodsComment* comment(int row) const;

    CommentsOf comments_;
    DelegateOf delegate_;
    std::string reuseId_;
};

}  // namespace norvi

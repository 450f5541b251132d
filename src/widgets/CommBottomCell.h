#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageView;

// Told when the comment-link row's button is tapped.
class CommBottomCellDelegate {
public:
    virtual ~CommBottomCellDelegate() = default;
    virtual void goCommentListAction() = 0;
};

// The last row of a comment section: "我要点评" with an arrow when there are no comments yet, else
// "查看评论".
class CommBottomCell : public TableViewCell {
public:
    CommBottomCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CommBottomCell"; }

    void setContentCell(std::int64_t commentCount);
    void goCommentList();

    const std::shared_ptr<Button>& checkCommentBtn() const { return checkCommentBtn_; }
    const std::shared_ptr<ImageView>& imgMore() const { return imgMore_; }
    std::shared_ptr<CommBottomCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CommBottomCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Button> checkCommentBtn_;
    std::shared_ptr<ImageView> imgMore_;
    std::weak_ptr<CommBottomCellDelegate> delegate_;
};

}  // namespace norvi

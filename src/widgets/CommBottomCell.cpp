/*
 * Builds the closing row of a comment list: a full-width white button whose title depends on the
 * comment count, plus an arrow image at its right edge. Taps on the button are passed on to a
 * weakly held delegate.
 */
#include "widgets/CommBottomCell.h"

#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

CommBottomCell::CommBottomCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // Both the button width and the arrow's x (20 points from the right edge) come from the main
    // screen width, not from the cell's own bounds.
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::clear());
    checkCommentBtn_ = SectionTitleRow::accentButton(Rect(0, 0, W, SectionTitleRow::kHeight), Theme::buttonFont());
    checkCommentBtn_->setBackgroundColor(Color::white());
    // Taps go to goCommentList, which forwards them to the delegate.
    SectionTitleRow::onTap(*checkCommentBtn_, &CommBottomCell::goCommentList);
    contentView()->addSubview(checkCommentBtn_);
    imgMore_ = std::make_shared<ImageView>(Rect(W - 20, 23, 7, 13));
    imgMore_->setImage(Image::named("ico_more.png"));
    contentView()->addSubview(imgMore_);
}

void CommBottomCell::setContentCell(std::int64_t commentCount) {
    // Zero and negative counts both take this branch.
    if (commentCount < 1) {
        imgMore_->setHidden(false);
        Rect f = checkCommentBtn_->frame();
        // This moves the button down to y = 10 and keeps its x and size.
        checkCommentBtn_->setFrame(Rect(f.x(), 10, f.width(), f.height()));
        checkCommentBtn_->setTitle(std::string("我要点评"), ControlState::Normal);
    } else {
        imgMore_->setHidden(true);
        checkCommentBtn_->setTitle(std::string("查看评论"), ControlState::Normal);
    }
}

void CommBottomCell::goCommentList() {
    // The delegate is held weakly, so once its owner has released it a tap does nothing.
    if (auto d = delegate()) d->goCommentListAction();
}

}  // namespace norvi

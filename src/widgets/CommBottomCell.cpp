#include "widgets/CommBottomCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

// The owner of a button among its ancestors (the button's action must not hold the owner).
template <typename T>
T* ownerOf(Control& sender) {
    for (View* v = sender.superviewPointer(); v; v = v->superviewPointer()) {
        if (auto* owner = dynamic_cast<T*>(v)) return owner;
    }
    return nullptr;
}

}  // namespace

CommBottomCell::CommBottomCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::clear());
    checkCommentBtn_ = std::make_shared<Button>(Rect(0, 0, W, 40), Button::Type::Custom);
    checkCommentBtn_->setBackgroundColor(Color::white());
    checkCommentBtn_->setTitleColor(Color(0.988, 0.435, 0.0275), ControlState::Normal);
    checkCommentBtn_->titleLabel()->setFont(Font::systemFont(15));
    checkCommentBtn_->addTarget(
        [](Control& sender) {
            if (auto* owner = ownerOf<CommBottomCell>(sender)) owner->goCommentList();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(checkCommentBtn_);
    imgMore_ = std::make_shared<ImageView>(Rect(W - 20, 23, 7, 13));
    imgMore_->setImage(Image::named("ico_more.png"));
    contentView()->addSubview(imgMore_);
}

void CommBottomCell::setContentCell(std::int64_t commentCount) {
    if (commentCount < 1) {
        imgMore_->setHidden(false);
        Rect f = checkCommentBtn_->frame();
        checkCommentBtn_->setFrame(Rect(f.x(), 10, f.width(), f.height()));
        checkCommentBtn_->setTitle(std::string("我要点评"), ControlState::Normal);
    } else {
        imgMore_->setHidden(true);
        checkCommentBtn_->setTitle(std::string("查看评论"), ControlState::Normal);
    }
}

void CommBottomCell::goCommentList() {
    if (auto d = delegate()) d->goCommentListAction();
}

}  // namespace norvi

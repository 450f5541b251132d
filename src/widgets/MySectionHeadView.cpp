#include "widgets/MySectionHeadView.h"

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

MySectionHeadView::MySectionHeadView(const Rect& frame, double w, double h) : View(frame) {
    const double W = Screen::main().bounds().width();
    const Color line(0.24, 0.24, 0.24, 0.2);
    setBackgroundColor(Color::white());
    topLineView_ = std::make_shared<View>(Rect(0, 0, W, 0.5));
    topLineView_->setBackgroundColor(line);
    addSubview(topLineView_);
    bottomLineView_ = std::make_shared<View>(Rect(0, 39.5, W, 0.5));
    bottomLineView_->setBackgroundColor(line);
    addSubview(bottomLineView_);
    imgView_ = std::make_shared<ImageView>(Rect(10, (40 - h) / 2 - 1, w, h));
    addSubview(imgView_);
    nameLabel_ = std::make_shared<Label>(Rect(imgView_->frame().maxX() + 5, 9, W / 2, 21));
    nameLabel_->setTextColor(Color::gray(0.2));
    nameLabel_->setFont(Font::systemFont(16));
    addSubview(nameLabel_);
    moreBtn_ = std::make_shared<Button>(Rect(W - 70, 0, 60, 39.5), Button::Type::Custom);
    moreBtn_->setTitleColor(Color::gray(0.4), ControlState::Normal);
    moreBtn_->titleLabel()->setFont(Font::systemFont(15));
    moreBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Right);
    moreBtn_->setHidden(true);
    moreBtn_->addTarget(
        [](Control& sender) {
            if (auto* owner = ownerOf<MySectionHeadView>(sender)) owner->btnAction();
        },
        ControlEvent::TouchUpInside);
    addSubview(moreBtn_);
}

void MySectionHeadView::btnAction() {
    if (auto d = delegate()) d->selectSectionHeadMore(section_);
}

}  // namespace norvi

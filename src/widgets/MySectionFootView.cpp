#include "widgets/MySectionFootView.h"

#include "platform/ui/Button.h"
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

MySectionFootView::MySectionFootView(const Rect& frame) : View(frame) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::clear());
    moreBtn_ = std::make_shared<Button>(Rect(0, 0, W, 40), Button::Type::Custom);
    moreBtn_->setBackgroundColor(Color::white());
    moreBtn_->setTitleColor(Color(0.988, 0.435, 0.0275), ControlState::Normal);
    moreBtn_->titleLabel()->setFont(Font::systemFont(15));
    moreBtn_->addTarget(
        [](Control& sender) {
            if (auto* owner = ownerOf<MySectionFootView>(sender)) owner->checkMore();
        },
        ControlEvent::TouchUpInside);
    addSubview(moreBtn_);
    auto line = std::make_shared<View>(Rect(0, 40, W, 0.5));
    line->setBackgroundColor(Color(0.24, 0.24, 0.24, 0.2));
    addSubview(line);
}

void MySectionFootView::checkMore() {
    if (auto d = delegate()) d->selectSectionFootView(section_);
}

}  // namespace norvi

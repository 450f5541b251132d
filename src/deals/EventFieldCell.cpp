/*
 * Builds the rows of an event's sign-up form and the controls they show. makeControl is called for
 * each field to attach either an option button or a text input to the field record itself.
 * setCellContent later moves that control into whichever recycled row displays the field, taking
 * out the control the row showed before. The row keeps only weak links to the field and its
 * control, so the field record owns what the user typed or picked.
 */
#include "deals/EventFieldCell.h"

#include <utility>

#include "deals/EventField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

// The control starts right of the 80-point name label, 10 points from the top, and leaves 25
// points at the right edge: on a 375-point-wide screen it is 255 wide, spanning 95 to 350.
Rect fieldControlFrame() { return Rect(95, 10, Screen::main().bounds().width() - 120, 30); }

}  // namespace

EventFieldCell::EventFieldCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, Screen::main().bounds().width(), kHeight));
    setBackgroundColor(Color::white());
    nameLabel_ = std::make_shared<Label>(Rect(10, 10, 80, 30));
    nameLabel_->setFont(Font::systemFont(14));
    nameLabel_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(nameLabel_);
}

void EventFieldCell::makeControl(EventField& field, int position, std::function<void(int)> choose) {
    if (field.isChoice()) {
        auto button = std::make_shared<Button>(fieldControlFrame());
        button->setBorderColor(Color::gray(0.5, 0.4));
        button->setBorderWidth(0.6);
        button->setCornerRadius(4);
        button->setTitleColor(Color::black(), ControlState::Normal);
        button->titleLabel()->setFont(Font::systemFont(14));
        button->setTitle(field.resultStr().empty() ? std::string("请选择") : field.resultStr(), ControlState::Normal);
        // The tag carries the field's position, so the tap handler passes it to `choose` without
        // holding the field.
        button->setTag(position);
        button->addTarget(
            [choose = std::move(choose)](Control& sender) {
                // An empty `choose` makes the tap do nothing.
                if (choose) choose(static_cast<int>(sender.tag()));
            },
            ControlEvent::TouchUpInside);
        field.setBtn(std::move(button));
        return;
    }
    auto input = std::make_shared<TextField>(fieldControlFrame());
    input->setBorderStyle(TextField::BorderStyle::Bezel);
    input->setBackgroundColor(Color::white());
    input->setFont(Font::systemFont(14));
    input->setReturnKeyType(ReturnKeyType::Done);
    input->setClearButtonMode(TextField::ViewMode::WhileEditing);
    input->setText(field.resultStr());
    input->addTarget([](Control& sender) { sender.resignFirstResponder(); }, ControlEvent::EditingDidEndOnExit);
    field.setText(std::move(input));
}

void EventFieldCell::setCellContent(const std::shared_ptr<EventField>& field) {
    std::shared_ptr<View> control;
    // A field with a button shows the button, any other its text input; that input is null when
    // makeControl was never called for the field.
    if (field) control = field->btn() ? std::static_pointer_cast<View>(field->btn()) : field->text();
    // The old control is taken out only while it still sits in this row and is not the one shown
    // next. It may already have moved to another row that now shows its field, and removing it
    // then would empty that row.
    if (auto shown = control_.lock(); shown && shown != control && shown->superview() == contentView())
        shown->removeFromSuperview();
    field_ = field;
    control_ = control;
    nameLabel_->setText(field ? field->field_show_name() : std::string());
    // A control still sitting in another row leaves that row before it is added here.
    if (control && control->superview() != contentView()) {
        control->removeFromSuperview();
        contentView()->addSubview(control);
    }
}

}  // namespace norvi

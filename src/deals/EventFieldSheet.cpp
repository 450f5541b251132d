/*
 * Opens the option sheet of a choice field and writes the option tapped back into that field. open
 * keeps the sheet and a weak link to the field. The sheet calls back clickedButtonAtIndex, which
 * maps the button index to an option and sets both the field's value and its button's title.
 */
#include "deals/EventFieldSheet.h"

#include <optional>
#include <string>
#include <vector>

#include "deals/EventField.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace norvi {

void EventFieldSheet::open(const std::shared_ptr<EventField>& field, std::int64_t tag) {
    if (!field || !field->isChoice()) return;
    sheet_ = std::make_shared<ActionSheet>(std::string("请选择"), weak_from_this(), std::string("取消"), std::nullopt,
                                           field->value_scope().value_or(std::vector<std::string>{}));
    sheet_->setTag(tag);
    field_ = field;
    sheet_->showInView(Application::shared().keyWindow());
}

void EventFieldSheet::clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {
    // Taps on any sheet but the one last opened are ignored.
    if (&sheet != sheet_.get() || buttonIndex == sheet.cancelButtonIndex()) return;
    auto field = field_.lock();
    if (!field || !field->value_scope()) return;
    // Buttons count from firstOtherButtonIndex: with it at 1, button 3 picks options[2].
    const int option = buttonIndex - sheet.firstOtherButtonIndex();
    const auto& options = *field->value_scope();
    // An index outside the options, or a sheet without option buttons, picks nothing.
    if (sheet.firstOtherButtonIndex() < 0 || option < 0 || static_cast<std::size_t>(option) >= options.size()) return;
    const std::string& picked = options[static_cast<std::size_t>(option)];
    if (field->btn()) field->btn()->setTitle(picked, ControlState::Normal);
    field->setValue(picked);
}

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ActionSheet.h"

namespace norvi {

class EventField;

// The option sheet of a choice field on an event's sign-up form: "请选择" over the field's options and "取消".
// An option becomes the field's answer and its button's title; the cancel button changes nothing, and neither
// does a pick on a sheet whose field a reload has replaced since. Made with make_shared (the sheet holds its
// delegate weakly); the screen owns it.
class EventFieldSheet : public ActionSheetDelegate, public std::enable_shared_from_this<EventFieldSheet> {
public:
    // Opens the sheet for the field over the key window, tagged with the field's position; a field that is no
    // choice opens nothing.
    void open(const std::shared_ptr<EventField>& field, std::int64_t tag);
    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    // The sheet last opened.
    const std::shared_ptr<ActionSheet>& sheet() const { return sheet_; }

private:
    std::shared_ptr<ActionSheet> sheet_;
    // The field the sheet was opened for.
    std::weak_ptr<EventField> field_;
};

}  // namespace norvi

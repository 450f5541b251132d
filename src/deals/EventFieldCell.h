#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class EventField;
class Label;
class View;

// A row of an event's sign-up form: the field's name at the left and the field's own control at the right.
// The control belongs to the field record (made once by makeControl), so what the user typed or picked stays
// with its field: a row that is recycled for another field gives up the control it showed and shows the new
// field's one.
class EventFieldCell : public TableViewCell {
public:
    static constexpr double kHeight = 50;

    explicit EventFieldCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "EventFieldCell"; }

    // Gives the field its control: for a choice a bordered button titled with the earlier answer (or "请选择")
    // and tagged with the field's position, whose tap calls `choose` with that position; for any other type a
    // text input with a Done key and a clear button, holding the earlier answer. The Done key puts the
    // keyboard away.
    static void makeControl(EventField& field, int position, std::function<void(int)> choose);

    // Shows the field's name and its control.
    void setCellContent(const std::shared_ptr<EventField>& field);

    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    // The field shown, while it lives.
    std::shared_ptr<EventField> field() const { return field_.lock(); }

private:
    std::shared_ptr<Label> nameLabel_;
    std::weak_ptr<EventField> field_;
    std::weak_ptr<View> control_;
};

}  // namespace norvi

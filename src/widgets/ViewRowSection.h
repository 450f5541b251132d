#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"

namespace norvi {

class View;

// A one-row section of a form: its cell holds one view the screen keeps (a text field, a label, a button),
// so the screen reads and writes its inputs directly. The row has no selection highlight; it may carry an
// accessory, a background and a hairline at its bottom, and a tap may run an action.
class ViewRowSection : public Section {
public:
    struct Look {
        double height = 50;
        TableViewCell::AccessoryType accessory = TableViewCell::AccessoryType::None;
        std::optional<Color> background;  // none: the cell's own
        bool hairline = true;             // a hairline along the bottom of the row
    };

    ViewRowSection(std::string reuseId, std::shared_ptr<View> content, Look look,
                   std::function<void()> tapped = nullptr);

    // The row shows only while `shown` answers true (a form's rows that belong to one choice).
    void setShownWhen(std::function<bool()> shown) { shown_ = std::move(shown); }
    bool isShown() const override { return !shown_ || shown_(); }

    double rowHeight(int) override { return look_.height; }
    std::string reuseId(int) const override { return reuseId_; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

private:
    std::string reuseId_;
    std::shared_ptr<View> content_;
    Look look_;
    std::function<void()> tapped_;
    std::function<bool()> shown_;
};

}  // namespace norvi

/*
 * Shows a bar of column buttons, one per data-source column, each titled with that column's
 * selected row. Tapping a column opens a list of row buttons under the bar and grows the view's
 * height to fit it. A second tap, or a tap on another column, closes the list first. Picking a row
 * records it, retitles its column, closes the list and only then tells the delegate. reloadData
 * builds the bar and resets every selection to row 0.
 */
#include "widgets/OptionMenu.h"

#include <algorithm>

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

// Hands the tap to the menu the button sits in; a button taken out of its menu does nothing.
OptionMenu* menuOf(Control& sender) {
    // Walks up the superview chain because row buttons sit inside the list view, one level below
    // the menu. The button actions capture no menu at all.
    for (View* v = sender.superviewPointer(); v; v = v->superviewPointer())
        if (auto* menu = dynamic_cast<OptionMenu*>(v)) return menu;
    return nullptr;
}

std::shared_ptr<Button> optionMenuButton(const Rect& frame, const std::string& title) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->titleLabel()->setFont(Theme::listFont());
    button->setTitleColor(Theme::detailGrey(), ControlState::Normal);
    button->setTitleColor(Theme::accent(), ControlState::Selected);
    button->setBackgroundColor(Color::white());
    button->setBorderWidth(0.5);
    button->setBorderColor(Theme::hairline());
    return button;
}

}  // namespace

// The height passed in is ignored, so the menu starts as a closed bar.
OptionMenu::OptionMenu(const Rect& frame) : View(Rect(frame.x(), frame.y(), frame.width(), kBarHeight)) {
    setBackgroundColor(Color::white());
}

std::string OptionMenu::title(int column, int row) {
    auto source = dataSource();
    // A missing source or a row out of range gives an empty title.
    if (!source || row < 0 || row >= source->numberOfRowsInColumn(*this, column)) return {};
    return source->titleForRow(*this, column, row);
}

void OptionMenu::setHeight(double height) {
    Rect f = frame();
    f.size.height = height;
    setFrame(f);
}

void OptionMenu::reloadData() {
    closeList();
    for (const auto& button : columnButtons_) button->removeFromSuperview();
    columnButtons_.clear();
    selectedRows_.clear();
    auto source = dataSource();
    const int columns = source ? std::max(0, source->numberOfColumnsInMenu(*this)) : 0;
    if (columns == 0) return;
    // Columns share the width equally: 320 points over 4 columns gives 80 each.
    const double width = frame().width() / columns;
    for (int c = 0; c < columns; ++c) {
        selectedRows_.push_back(0);
        auto button = optionMenuButton(Rect(width * c, 0, width, kBarHeight), title(c, 0));
        // The tag carries the column index to toggleColumn, just as row tags carry the row index
        // to pick.
        button->setTag(c);
        button->addTarget(
            [](Control& sender) {
                if (auto* menu = menuOf(sender)) menu->toggleColumn(static_cast<int>(sender.tag()));
            },
            ControlEvent::TouchUpInside);
        addSubview(button);
        columnButtons_.push_back(button);
    }
}

void OptionMenu::selectRow(int column, int row) {
    // A column or row out of range is ignored; row buttons of an open list are not updated here.
    if (column < 0 || column >= static_cast<int>(columnButtons_.size())) return;
    auto source = dataSource();
    if (!source || row < 0 || row >= source->numberOfRowsInColumn(*this, column)) return;
    selectedRows_[static_cast<std::size_t>(column)] = row;
    columnButtons_[static_cast<std::size_t>(column)]->setTitle(title(column, row), ControlState::Normal);
}

void OptionMenu::toggleColumn(int column) {
    // Read before closeList resets openColumn_, so tapping the open column just closes it.
    const bool wasOpen = openColumn_ == column;
    closeList();
    auto source = dataSource();
    if (wasOpen || !source || column < 0 || column >= static_cast<int>(columnButtons_.size())) return;
    openColumn_ = column;
    columnButtons_[static_cast<std::size_t>(column)]->setSelected(true);
    const int rows = std::max(0, source->numberOfRowsInColumn(*this, column));
    // The list sits right under the bar: 5 rows make it 5 times kRowHeight tall, and the menu
    // grows to kBarHeight plus that.
    list_ = std::make_shared<View>(Rect(0, kBarHeight, frame().width(), rows * kRowHeight));
    for (int r = 0; r < rows; ++r) {
        auto row = optionMenuButton(Rect(0, r * kRowHeight, frame().width(), kRowHeight), title(column, r));
        row->setTag(r);
        row->setSelected(r == selectedRows_[static_cast<std::size_t>(column)]);
        row->addTarget(
            [](Control& sender) {
                if (auto* menu = menuOf(sender)) menu->pick(static_cast<int>(sender.tag()));
            },
            ControlEvent::TouchUpInside);
        list_->addSubview(row);
        rowButtons_.push_back(row);
    }
    addSubview(list_);
    setHeight(kBarHeight + rows * kRowHeight);
}

void OptionMenu::closeList() {
    if (openColumn_ >= 0 && openColumn_ < static_cast<int>(columnButtons_.size()))
        columnButtons_[static_cast<std::size_t>(openColumn_)]->setSelected(false);
    openColumn_ = -1;
    rowButtons_.clear();
    if (list_) list_->removeFromSuperview();
    list_.reset();
    setHeight(kBarHeight);
}

void OptionMenu::pick(int row) {
    // Saved because closeList resets openColumn_ to -1.
    const int column = openColumn_;
    if (column < 0) return;
    // The menu may go with its host while the delegate hears of the pick.
    auto keep = shared_from_this();
    selectRow(column, row);
    closeList();
    // The delegate hears of the pick after the list is closed and the column retitled.
    if (auto d = delegate()) d->menuDidSelectRow(*this, column, row);
}

}  // namespace norvi

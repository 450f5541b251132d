#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"

namespace norvi {

class View;

// A section of a screen's SectionTable that reads the screen it belongs to. It holds the screen weakly (the
// screen owns the table), shows its head view above its rows, and makes its cells without a selection
// highlight: a section says what its cell is in newCell, where delegatedCell makes a row whose delegate is
// the screen.
//
//     class TitleSection : public ScreenSection<GoodsDetailController> {
//         using ScreenSection::ScreenSection;
//         std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
//             return delegatedCell<GoodsDetailCell1>(id);
//         }
//     };
template <typename Screen>
class ScreenSection : public Section {
public:
    static constexpr double kHeadHeight = 40;

    explicit ScreenSection(std::weak_ptr<Screen> screen, std::shared_ptr<View> head = nullptr)
        : screen_(std::move(screen)), head_(std::move(head)) {}

    std::shared_ptr<View> headerView() override { return head_; }
    double headerHeight() override { return head_ ? kHeadHeight : 0; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = newCell(row, reuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }

protected:
    // The screen, while it is there.
    std::shared_ptr<Screen> screen() const { return screen_.lock(); }
    const std::shared_ptr<View>& head() const { return head_; }
    virtual std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    }
    // A row of type C whose delegate is the screen (when the screen is still there).
    template <typename C>
    std::shared_ptr<C> delegatedCell(const std::string& reuseId) const {
        auto cell = std::make_shared<C>(TableViewCell::Style::Default, reuseId);
        if (auto s = screen()) cell->setDelegate(s);
        return cell;
    }

private:
    std::weak_ptr<Screen> screen_;
    std::shared_ptr<View> head_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"

namespace norvi {

class View;

// A section of a detail screen's SectionTable on the presenter shape: it reads the screen's one plain state
// object (what the replies and the user's choices set) and asks its screen, through the narrow host interface
// `Host`, for the few things a section may ask (open a screen, reload the rows). It never holds the screen
// itself. Each section is the delegate of its own rows: `ownCell<C>` makes a row whose delegate is the section,
// which derives from the row's delegate interface and hands the tap on to the host. Like ScreenSection it shows
// its head view above its rows and makes its cells without a selection highlight.
//
//     class RatingSection : public StateSection<GoodsDetailState, GoodsDetailHost>, public GoodsDetailCell3Delegate {
//         using StateSection::StateSection;
//         void goCommentListAction() override { if (auto h = host()) h->goCommentListAction(); }
//         std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
//             return ownCell<GoodsDetailCell3>(id);
//         }
//     };
//
// Sections are made with make_shared (the table holds them), so a row can hold its section weakly.
template <typename State, typename Host>
class StateSection : public Section, public std::enable_shared_from_this<StateSection<State, Host>> {
public:
    static constexpr double kHeadHeight = 40;

    // `state` is the screen's state object, which the section only reads.
    StateSection(std::shared_ptr<const State> state, std::weak_ptr<Host> host, std::shared_ptr<View> head = nullptr)
        : state_(std::move(state)), host_(std::move(host)), head_(std::move(head)) {}

    std::shared_ptr<View> headerView() override { return head_; }
    double headerHeight() override { return head_ ? kHeadHeight : 0; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = newCell(row, reuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }

protected:
    const State& state() const { return *state_; }
    // The screen, while it is there.
    std::shared_ptr<Host> host() const { return host_.lock(); }
    const std::shared_ptr<View>& head() const { return head_; }
    virtual std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    }
    // A row of type C whose delegate is this section.
    template <typename C>
    std::shared_ptr<C> ownCell(const std::string& reuseId) {
        auto cell = std::make_shared<C>(TableViewCell::Style::Default, reuseId);
        cell->setDelegate(selfAs<typename DelegateOf<decltype(&C::setDelegate)>::type>());
        return cell;
    }
    // This section as one of the delegate interfaces it derives from.
    template <typename D>
    std::shared_ptr<D> selfAs() {
        static_assert(std::is_polymorphic_v<D>);
        return std::dynamic_pointer_cast<D>(this->shared_from_this());
    }

private:
    // The interface a row's setDelegate(std::weak_ptr<D>) takes.
    template <typename Setter>
    struct DelegateOf;
    template <typename C, typename Arg>
    struct DelegateOf<void (C::*)(Arg)> {
        using type = typename std::decay_t<Arg>::element_type;
    };

    std::shared_ptr<const State> state_;
    std::weak_ptr<Host> host_;
    std::shared_ptr<View> head_;
};

}  // namespace norvi

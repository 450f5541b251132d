#pragma once

#include <memory>
#include <string>
#include <utility>

#include "widgets/DropDownListBar.h"

namespace norvi {

class GlobalVariables;

// A drop-down filter bar over one bar's traits: its host interfaces (`DataSource`, `Delegate`), its
// `className` and its table of host operations (`calls`). A bar with a second level remembers the
// highlighted first-level row in the application state's `rowBigTag`, one value shared by every two-level
// bar; a one-level bar remembers it in its own `rowBigTag`, which it shows.
template <typename Traits>
class DropDownBar : public DropDownListBar<typename Traits::DataSource, typename Traits::Delegate> {
    using Bar = DropDownListBar<typename Traits::DataSource, typename Traits::Delegate>;
    using RowMemory = typename Bar::RowMemory;
    static constexpr bool kTwoLevel = Traits::calls.secondLevel != nullptr;

public:
    DropDownBar(const Rect& frame, float openHeight, std::weak_ptr<typename Traits::DataSource> dataSource,
                std::weak_ptr<typename Traits::Delegate> delegate, GlobalVariables* app = nullptr) requires kTwoLevel
        : Bar(frame, openHeight, std::move(dataSource), std::move(delegate), Traits::calls,
              RowMemory::sharedOrGlobal(app)) {}
    DropDownBar(const Rect& frame, float openHeight, std::weak_ptr<typename Traits::DataSource> dataSource,
                std::weak_ptr<typename Traits::Delegate> delegate) requires(!kTwoLevel)
        : Bar(frame, openHeight, std::move(dataSource), std::move(delegate), Traits::calls, RowMemory::own()) {}
    // A bar with no host (and, with two levels, no application state: nothing is remembered).
    explicit DropDownBar(const Rect& frame)
        : Bar(frame, Traits::calls, kTwoLevel ? RowMemory::shared(nullptr) : RowMemory::own()) {}

    std::string className() const override { return Traits::className; }

    int rowBigTag() const requires(!kTwoLevel) { return DropDownListBase::rowBigTag(); }
    void setRowBigTag(int row) requires(!kTwoLevel) { DropDownListBase::setRowBigTag(row); }
};

}  // namespace norvi

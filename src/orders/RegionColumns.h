#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orders/RegionSource.h"
#include "platform/ui/PickerView.h"

namespace norvi {

// The address editor's region picker: up to four columns over the four levels of the region tree. The
// columns start at the first level that offers a choice (levels above it are fixed to their only entry);
// choosing a row refills the levels below it from the tree, each on its first entry. The chosen ids and the
// label's text follow every selection.
class RegionColumns : public PickerViewDataSource, public PickerViewDelegate {
public:
    static constexpr int kLevels = 4;
    using Entries = std::vector<RegionSource::Entry>;
    // The names of the shown levels that have an entry, joined without separators.
    using LabelChanged = std::function<void(const std::string& text)>;

    RegionColumns(std::shared_ptr<RegionSource> source, LabelChanged labelChanged);

    // The picker this model feeds; it is held weakly (the screen owns both).
    void setPicker(const std::shared_ptr<PickerView>& picker) { picker_ = picker; }

    // Reads the levels from the tree, each from the first entry of the level above, sets the column count and
    // reloads the picker.
    void initRegion();
    // Takes the current entry of each level, from level 1 down, until a level has none; stores their ids
    // (the rest 0) and tells the label.
    void setRegion();

    int icomponents() const { return icomponents_; }
    // Level 1..4.
    const Entries& list(int level) const { return lists_[static_cast<std::size_t>(level - 1)]; }
    std::int32_t regionId(int level) const { return ids_[static_cast<std::size_t>(level - 1)]; }
    void setRegionId(int level, std::int32_t id) { ids_[static_cast<std::size_t>(level - 1)] = id; }

    int numberOfComponentsInPickerView(PickerView&) override { return icomponents_; }
    int numberOfRowsInComponent(PickerView&, int component) override;
    std::optional<std::string> titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView&, int row, int component) override;

private:
    // The level a column shows, and the column of a level (-1 above the first column).
    int levelOf(int column) const { return column + 1 + kLevels - icomponents_; }
    int columnOf(int level) const { return level - 1 - kLevels + icomponents_; }
    Entries& lists(int level) { return lists_[static_cast<std::size_t>(level - 1)]; }
    const RegionSource::Entry* entryAt(int level, int row) const;
    // The entry of the level as the picker stands: its selected row when shown, its first entry above.
    const RegionSource::Entry* currentEntry(int level) const;
    void reloadLevel(int level);

    std::shared_ptr<RegionSource> source_;
    LabelChanged labelChanged_;
    std::weak_ptr<PickerView> picker_;
    std::array<Entries, kLevels> lists_;
    std::array<std::int32_t, kLevels> ids_{};
    int icomponents_ = 3;
};

}  // namespace norvi

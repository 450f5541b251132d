/*
 * Keeps one entry list per region level and maps the picker's columns onto the lowest icomponents_
 * levels. initRegion fills every level down the chain of first entries and chooses the column
 * count. didSelectRow refills the levels below the chosen column. setRegion turns the current rows
 * into ids_ and label text. The picker is held weakly, so each use first checks that it still
 * exists.
 */
#include "orders/RegionColumns.h"

namespace norvi {

RegionColumns::RegionColumns(std::shared_ptr<RegionSource> source, LabelChanged labelChanged)
    : source_(std::move(source)), labelChanged_(std::move(labelChanged)) {}

void RegionColumns::initRegion() {
    // Each level from the first entry of the one above; below an empty level nothing is left over from an
    // earlier tree.
    std::int32_t parent = 0;
    bool above = true;
    for (int level = 1; level <= kLevels; ++level) {
        // Once a level comes back empty, every level below it is cleared instead of asked, as is
        // every level when there is no source.
        lists(level) = above && source_ ? source_->children(parent) : Entries{};
        above = !list(level).empty();
        if (above) parent = list(level).front().id;
    }
    // The first level that offers a choice leads; when none does, levels 2 to 4 show.
    icomponents_ = 3;
    for (int level = 1; level <= kLevels; ++level) {
        if (list(level).size() >= 2) {
            // For example, one entry at level 1 and five at level 2 give 4 + 1 - 2 = 3 columns,
            // which show levels 2 to 4.
            icomponents_ = kLevels + 1 - level;
            break;
        }
    }
    if (auto picker = picker_.lock()) picker->reloadAllComponents();
}

const RegionSource::Entry* RegionColumns::entryAt(int level, int row) const {
    const Entries& entries = list(level);
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return nullptr;
    return &entries[static_cast<std::size_t>(row)];
}

const RegionSource::Entry* RegionColumns::currentEntry(int level) const {
    const int column = columnOf(level);
    if (column < 0) return entryAt(level, 0);
    auto picker = picker_.lock();
    // Without a live picker a shown level has no current entry, so setRegion stops there.
    return picker ? entryAt(level, picker->selectedRowInComponent(column)) : nullptr;
}

void RegionColumns::setRegion() {
    ids_.fill(0);
    std::string label;
    bool named = false;
    for (int level = 1; level <= kLevels; ++level) {
        const RegionSource::Entry* entry = currentEntry(level);
        if (!entry) break;
        ids_[static_cast<std::size_t>(level - 1)] = entry->id;
        // Fixed levels above the columns give their id but no text to the label.
        if (columnOf(level) >= 0) {
            label += entry->name;
            named = true;
        }
    }
    // The label is left untouched when no shown level has an entry.
    if (named && labelChanged_) labelChanged_(label);
}

void RegionColumns::reloadLevel(int level) {
    auto picker = picker_.lock();
    if (picker && columnOf(level) >= 0) picker->reloadComponent(columnOf(level));
}

int RegionColumns::numberOfRowsInComponent(PickerView&, int component) {
    if (component < 0 || component >= icomponents_) return 0;
    return static_cast<int>(list(levelOf(component)).size());
}

std::optional<std::string> RegionColumns::titleForRow(PickerView&, int row, int component) {
    if (component < 0 || component >= icomponents_) return std::string("non");
    const RegionSource::Entry* entry = entryAt(levelOf(component), row);
    return entry ? entry->name : std::string("non");
}

void RegionColumns::didSelectRow(PickerView& picker, int row, int component) {
    // The ids and the label follow the tapped row at once, even when no level below it changes.
    setRegion();
    // The last column has no levels below it to refill.
    if (component < 0 || component >= icomponents_ - 1) return;
    const int chosenLevel = levelOf(component);
    const RegionSource::Entry* parent = entryAt(chosenLevel, row);
    // The three-column picker moves to first rows without animation; the others animate.
    const bool animated = icomponents_ != 3;
    for (int level = chosenLevel + 1; level <= kLevels; ++level) {
        if (!parent) return;
        const std::int32_t parentId = parent->id;
        // Each deeper level is read from the first entry of the level above; on the first pass
        // that entry is the tapped row.
        lists(level) = source_ ? source_->children(parentId) : Entries{};
        reloadLevel(level);
        if (list(level).empty()) {
            // An empty level clears every level below it, so no column shows children of a region
            // that is no longer chosen.
            for (int deeper = level + 1; deeper <= kLevels; ++deeper) {
                lists(deeper).clear();
                reloadLevel(deeper);
            }
            setRegion();
            return;
        }
        // Row 0 is selected before setRegion reads the picker, so the ids follow the new first
        // rows.
        picker.selectRow(0, columnOf(level), animated);
        setRegion();
        parent = entryAt(level, 0);
    }
}

}  // namespace norvi

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "widgets/ListFold.h"

namespace norvi {

// A list under a fold (see ListFold): the whole list as the last reply gave it, and the entries the fold
// shows. A screen declares n and sets the list from each reply; its sections read shown() / entry(row).
//
//     FoldedList<std::shared_ptr<OtherMerchat>> stores_{3, "查看全部团购"};
//     stores_.setEntries(goods->other_supplier());          // on every accepted reply; the fold stays
//     int rowCount() const override { return static_cast<int>(stores_.shownCount()); }
template <typename T>
class FoldedList : public ListFold {
public:
    explicit FoldedList(std::size_t foldedCount, std::string firstTitle = kFoldedTitle)
        : ListFold(foldedCount, std::move(firstTitle)) {}

    void setEntries(std::vector<T> entries) {
        entries_ = std::move(entries);
        setTotalCount(entries_.size());
    }
    const std::vector<T>& entries() const { return entries_; }
    std::span<const T> shown() const { return std::span<const T>(entries_).first(shownCount()); }
    // The shown entry at the row, or nothing outside the shown entries.
    const T* entry(int row) const {
        const auto index = static_cast<std::size_t>(row);
        return row >= 0 && index < shownCount() ? &entries_[index] : nullptr;
    }

private:
    std::vector<T> entries_;
};

}  // namespace norvi

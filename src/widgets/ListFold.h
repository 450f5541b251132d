#pragma once

#include <cstddef>
#include <string>

namespace norvi {

// The fold of a long list on a detail screen: folded, the list shows its first n entries and a foot button
// titled "加载更多"; unfolded, it shows them all and the foot reads "点击收起". The foot is there only while
// the list has more than n entries. The fold knows counts only; FoldedList<T> keeps the entries with it, and
// FoldRowSection is its foot as a section of a SectionTable.
//
// The state is the fold's own: a new list (a reload) keeps it, so a list unfolded before a reload shows all
// its entries after it. A screen that folds its lists on every load calls fold() there.
class ListFold {
public:
    static constexpr const char* kFoldedTitle = "加载更多";
    static constexpr const char* kUnfoldedTitle = "点击收起";

    // `foldedCount` is n. `firstTitle` is the foot's title while folded until the first toggle or fold(),
    // for a foot that starts with its own wording ("查看全部团购"); by default kFoldedTitle.
    explicit ListFold(std::size_t foldedCount, std::string firstTitle = kFoldedTitle);

    std::size_t foldedCount() const { return foldedCount_; }
    bool isUnfolded() const { return unfolded_; }
    // The number of entries of the whole list.
    std::size_t totalCount() const { return total_; }
    void setTotalCount(std::size_t total) { total_ = total; }

    // Whether the foot button shows: only when the list has more than n entries.
    bool showsFoot() const { return total_ > foldedCount_; }
    // The entries shown: all of them when unfolded or when there are no more than n, else n.
    std::size_t shownCount() const;
    const std::string& footTitle() const;

    // The foot button's tap: unfolds a folded list, folds an unfolded one. Refused (false, nothing changes)
    // while the foot is not shown.
    bool toggle();
    // Back to folded, the foot reading kFoldedTitle.
    void fold();

private:
    std::size_t foldedCount_;
    std::size_t total_ = 0;
    bool unfolded_ = false;
    std::string foldedTitle_;
    std::string unfoldedTitle_ = kUnfoldedTitle;
};

}  // namespace norvi

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "widgets/Section.h"

namespace norvi {

class ListFold;

// The foot of a folded list as its own section, placed after the list's section: one row while the fold
// shows its foot, a full-width button title in the accent colour ("加载更多" / "点击收起"). A tap on the
// row toggles the fold and then calls `onToggle` with the new state, for the screen to reload its table
// (and scroll, where it does). The fold belongs to the screen, which outlives its section table.
//
//     table_->add(std::make_shared<StoresSection>(stores_));
//     table_->add(std::make_shared<FoldRowSection>(stores_, [weak](bool) { if (auto s = weak.lock()) s->reload(); }));
//
// A foot that leaves a gap under a list too short to fold sets a spacer height: the section then has one
// blank row of that height while the list has entries but no foot.
class FoldRowSection : public Section {
public:
    static constexpr double kRowHeight = 40;

    FoldRowSection(ListFold& fold, std::function<void(bool unfolded)> onToggle);
    ~FoldRowSection() override;

    void setRowHeight(double height) { rowHeight_ = height; }
    void setSpacerHeight(double height) { spacerHeight_ = height; }
    const ListFold& fold() const { return fold_; }

    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int row) const override;
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

private:
    bool showsSpacer() const;

    ListFold& fold_;
    std::function<void(bool)> onToggle_;
    double rowHeight_ = kRowHeight;
    double spacerHeight_ = 0;
};

}  // namespace norvi

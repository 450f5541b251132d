#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CellReuseQueue.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace norvi {

class TableViewCell;

// A vertical list of rows in sections. It asks its data source for counts and cells and its delegate for
// heights, headers and footers; only the rows that the current offset shows exist as cells, and cells that
// scroll away wait in a pool keyed by reuse identifier (dequeueReusableCellWithIdentifier).
class TableView : public ScrollView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine, SingleLineEtched };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(const Rect& frame = Rect(), Style style = Style::Plain);
    std::string className() const override { return "TableView"; }

    Style style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(const std::weak_ptr<TableViewDelegate>& d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    // Negative: automatic (22 when the section has a title or view in the plain style, 10 grouped; else 0).
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle s) { separatorStyle_ = s; }
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c) { separatorColor_ = c; }
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& e) { separatorInset_ = e; }
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<View>& v);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<View>& v);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& v);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool v) { allowsSelection_ = v; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false) {
        editing_ = editing;
        (void)animated;
    }
    const Color& sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(const Color& c) { sectionIndexColor_ = c; }
    const std::optional<Color>& sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(const Color& c) { sectionIndexBackgroundColor_ = c; }

    // Asks the data source and delegate again for everything and shows the rows at the current offset.
    void reloadData();
    // Row changes: the table reloads (no row animations headless).
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
    void insertRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>&) { reloadData(); }
    void reloadSections(const std::vector<int>&) { reloadData(); }
    void beginUpdates() {}
    void endUpdates() { reloadData(); }

    // A pooled cell with the identifier (prepareForReuse already called), or nothing.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    std::size_t reusePoolSizeForTesting() const { return cells_.poolSize(); }

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    Rect rectForRowAtIndexPath(const IndexPath& ip) const;
    Rect rectForSection(int section) const;
    Rect rectForHeaderInSection(int section) const;
    Rect rectForFooterInSection(int section) const;
    // The shown cell of the row, or nothing when the row is not on screen.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& ip) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    // The rows the current offset shows, in order.
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::vector<IndexPath> visibleRows() const { return indexPathsForVisibleRows(); }
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::shared_ptr<View> headerViewForSection(int section) const;
    std::shared_ptr<View> footerViewForSection(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(const std::optional<IndexPath>& ip, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& ip, bool animated);
    void scrollToRowAtIndexPath(const IndexPath& ip, ScrollPosition position, bool animated);

    // A person's tap on the row: scrolls it into view, then willSelect / didSelect as the phone does.
    void tapRow(const IndexPath& ip);
    // A tap on the side index entry at the position: scrolls to the section the data source names.
    void tapSectionIndex(int index);
    // A swipe-to-delete confirmed on the row (when the data source allows editing it).
    void deleteRowByUser(const IndexPath& ip);
    // Called by a cell that a person tapped.
    void userTappedCell(TableViewCell& cell);

    void layoutSubviews() override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    struct SectionLayout {
        double top = 0;  // of the header
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double bottom = 0;  // after the footer
        std::shared_ptr<View> header;
        std::shared_ptr<View> footer;
    };
    void computeLayout();
    void layoutHeaderAndFooterViews();

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = -1;
    double sectionFooterHeight_ = -1;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::gray(0.78);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    bool allowsSelection_ = true;
    bool editing_ = false;
    Color sectionIndexColor_ = Color(0, 0.478, 1.0);
    std::optional<Color> sectionIndexBackgroundColor_;
    bool loaded_ = false;
    bool inLayout_ = false;
    std::vector<SectionLayout> sections_;
    CellReuseQueue<TableViewCell> cells_;
    std::optional<IndexPath> selected_;
};

}  // namespace norvi

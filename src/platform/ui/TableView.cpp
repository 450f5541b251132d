/*
 * Computes the table's geometry from the data source and delegate once into sections_, a cache of
 * each section's top, bottom, header and footer heights and views, and its row tops and heights.
 * Every rect, count and hit-test query reads that cache rather than the data source, so the cache
 * is only refreshed by reloadData or by a header or footer change. layoutSubviews builds the cache
 * lazily, lays out the header, footer and background views, and asks the cell pool to show cells
 * only for rows inside the visible band. Selection, scrolling to a row, section-index taps and
 * user deletion are built on top of these queries.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/VisibleBand.h"

namespace norvi {

// The callback given to the cell pool clears selection and highlight on each cell passed to it.
TableView::TableView(const Rect& frame, Style style)
    : ScrollView(frame), style_(style), cells_([](TableViewCell& cell) {
          cell.setSelected(false);
          cell.setHighlighted(false);
      }) {
    // Grouped tables get a light tinted background; plain tables get white.
    setBackgroundColor(style == Style::Grouped ? Color(0.937, 0.937, 0.957) : Color::white());
}

void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& d) {
    tableDelegate_ = d;
    auto strong = d.lock();
    // The same object is also registered as the scroll delegate. An expired weak pointer gives a
    // null strong pointer, so the scroll delegate is cleared too.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(strong)));
}

void TableView::setTableHeaderView(const std::shared_ptr<View>& v) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = v;
    if (v) addSubview(v);
    // Row tops start below the table header, so a cache that is already built has to be
    // recomputed; before the first build, layout builds it anyway.
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void TableView::setTableFooterView(const std::shared_ptr<View>& v) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = v;
    if (v) addSubview(v);
    if (loaded_) computeLayout();
    setNeedsLayout();
}

void TableView::setBackgroundView(const std::shared_ptr<View>& v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = v;
    // Index 0 puts the background behind everything; cells then go in just above it.
    if (v) insertSubview(v, 0);
    setNeedsLayout();
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    return cells_.dequeue(identifier);
}

void TableView::computeLayout() {
    for (auto& s : sections_) {
        // Old header and footer views come out first because the delegate may hand back different
        // views this time.
        if (s.header) s.header->removeFromSuperview();
        if (s.footer) s.footer->removeFromSuperview();
    }
    sections_.clear();
    auto ds = dataSource();
    auto dl = tableDelegate();
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    // Negative counts from the data source are treated as 0, and without a data source the table
    // has no sections.
    int sectionCount = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout L;
        L.top = y;
        auto title = ds->titleForHeaderInSection(*this, s);
        L.header = dl ? dl->viewForHeaderInSection(*this, s) : nullptr;
        // When the delegate gives no header view but the data source gives a title, a label is
        // made for it.
        if (!L.header && title) {
            auto label = std::make_shared<Label>();
            label->setText(*title);
            label->setFont(Font::boldSystemFont(style_ == Style::Plain ? 14 : 13));
            label->setBackgroundColor(style_ == Style::Plain ? Color::gray(0.97) : Color::clear());
            L.header = label;
        }
        bool hasHeader = L.header || title;
        std::optional<double> hh = dl ? dl->heightForHeaderInSection(*this, s) : std::nullopt;
        // The height comes from the delegate first, then from sectionHeaderHeight_ if it is 0 or
        // more, then 22 if there is a header, 10 for grouped tables and 0 otherwise. For a plain
        // table with no delegate, a title and two rows of rowHeight 44, the rows start at 22 and
        // 66 and the section ends at 110.
        L.headerHeight = hh                          ? *hh
                         : sectionHeaderHeight_ >= 0 ? sectionHeaderHeight_
                         : hasHeader                 ? 22
                         : style_ == Style::Grouped  ? 10
                                                     : 0;
        y += L.headerHeight;
        int rows = std::max(0, ds->numberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            std::optional<double> h = dl ? dl->heightForRowAtIndexPath(*this, IndexPath(s, r)) : std::nullopt;
            // A negative delegate height is clamped to 0; without a delegate height, rowHeight_ is
            // used.
            double rh = h ? std::max(0.0, *h) : rowHeight_;
            L.rowTops.push_back(y);
            L.rowHeights.push_back(rh);
            y += rh;
        }
        auto footTitle = ds->titleForFooterInSection(*this, s);
        L.footer = dl ? dl->viewForFooterInSection(*this, s) : nullptr;
        if (!L.footer && footTitle) {
            auto label = std::make_shared<Label>();
            label->setText(*footTitle);
            label->setFont(Font::systemFont(13));
            L.footer = label;
        }
        bool hasFooter = L.footer || footTitle;
        std::optional<double> fh = dl ? dl->heightForFooterInSection(*this, s) : std::nullopt;
        L.footerHeight = fh                          ? *fh
                         : sectionFooterHeight_ >= 0 ? sectionFooterHeight_
                         : hasFooter                 ? 22
                         : style_ == Style::Grouped  ? 10
                                                     : 0;
        y += L.footerHeight;
        L.bottom = y;
        sections_.push_back(std::move(L));
    }
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        // The table footer goes after the last section at full width, keeping its own height.
        tableFooterView_->setFrame(Rect(0, y, frame().width(), f.height()));
        y += f.height();
    }
    setContentSize(Size(frame().width(), y));
    for (auto& s : sections_) {
        // Header and footer views are added here; their frames are set in
        // layoutHeaderAndFooterViews.
        if (s.header) addSubview(s.header);
        if (s.footer) addSubview(s.footer);
    }
    loaded_ = true;
}

void TableView::reloadData() {
    auto keep = weak_from_this().lock();
    // All cells go back to the pool before the layout is rebuilt, so no cell keeps showing a row
    // from the old data.
    cells_.recycleAll();
    computeLayout();
    // Rows replaced by fewer (a list reloaded from its first page) must not leave the view scrolled past
    // their end, showing nothing until the next drag.
    const Point offset = contentOffset();
    const double lastY = maximumContentOffset().y;
    if (offset.y > lastY) setBoundsOriginSilently(Point(offset.x, lastY));
    // A selection that points past the new rows is dropped.
    if (selected_ &&
        (selected_->section >= numberOfSections() || selected_->row >= numberOfRowsInSection(selected_->section)))
        selected_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    // Counts come from the cache, so they reflect the data as of the last computeLayout.
    return static_cast<int>(sections_[section].rowTops.size());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= numberOfSections()) return {};
    auto& s = sections_[ip.section];
    if (ip.row < 0 || ip.row >= static_cast<int>(s.rowTops.size())) return {};
    return Rect(0, s.rowTops[ip.row], frame().width(), s.rowHeights[ip.row]);
}

Rect TableView::rectForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    auto& s = sections_[section];
    return Rect(0, s.top, frame().width(), s.bottom - s.top);
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    auto& s = sections_[section];
    return Rect(0, s.top, frame().width(), s.headerHeight);
}

Rect TableView::rectForFooterInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    auto& s = sections_[section];
    // The footer occupies the last footerHeight points of its section.
    return Rect(0, s.bottom - s.footerHeight, frame().width(), s.footerHeight);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) const { return cells_.cellAt(ip); }

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

// Scans rows in order and returns the first whose rect holds the point; points on headers, footers
// or gaps give none.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int r = 0; r < numberOfRowsInSection(s); ++r)
            if (rectForRowAtIndexPath(IndexPath(s, r)).contains(p)) return IndexPath(s, r);
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    // A row of height 0 inside the shown band still gets its cell, as on the phone: rows that size
    // themselves once filled (a web block) start at 0.
    return VisibleBand::indexPaths(
        bounds(), numberOfSections(), [this](int s) { return numberOfRowsInSection(s); },
        [this](const IndexPath& ip) { return rectForRowAtIndexPath(ip); }, true);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const { return cells_.shownCells(); }

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[section].header : nullptr;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[section].footer : nullptr;
}

void TableView::layoutHeaderAndFooterViews() {
    double w = frame().width();
    if (tableHeaderView_) {
        Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame(Rect(0, 0, w, f.height()));
    }
    if (backgroundView_) backgroundView_->setFrame(bounds());
    for (int s = 0; s < numberOfSections(); ++s) {
        if (auto h = sections_[s].header) h->setFrame(rectForHeaderInSection(s));
        if (auto f = sections_[s].footer) f->setFrame(rectForFooterInSection(s));
    }
}

void TableView::layoutSubviews() {
    // Guards against re-entry, because inserting cells and setting frames during layout may
    // request layout again.
    if (inLayout_) return;
    inLayout_ = true;
    auto keep = weak_from_this().lock();
    if (!loaded_) computeLayout();
    // Content width always follows the frame width, while the height stays what computeLayout set.
    if (contentSize().width != frame().width()) setContentSize(Size(frame().width(), contentSize().height));
    layoutHeaderAndFooterViews();
    auto ds = dataSource();
    cells_.showOnly(
        indexPathsForVisibleRows(), selected_, [this](const IndexPath& ip) { return rectForRowAtIndexPath(ip); },
        [&](const IndexPath& ip) { return ds ? ds->cellForRowAtIndexPath(*this, ip) : nullptr; },
        // Below the section headers so headers stay on top.
        [this](const std::shared_ptr<TableViewCell>& cell) { insertSubview(cell, backgroundView_ ? 1 : 0); },
        [this](TableViewCell& cell, const IndexPath& ip) {
            if (auto dl = tableDelegate()) dl->willDisplayCell(*this, cell, ip);
        });
    // Cells lie at the back in row order (behind headers and footers), so the tree reads top to bottom.
    reorderSubviews(cells_.drawingOrder(subviews(), backgroundView_));
    inLayout_ = false;
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& ip, bool animated, ScrollPosition position) {
    if (selected_) {
        // Only the cell currently shown for the old row is unmarked; no delegate calls are made,
        // and a null ip just clears the selection.
        if (auto old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
    }
    selected_ = ip;
    if (!ip) return;
    if (position != ScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
    if (auto c = cellForRowAtIndexPath(*ip)) c->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
    if (auto c = cellForRowAtIndexPath(ip)) c->setSelected(false, animated);
    if (selected_ && *selected_ == ip) selected_.reset();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, ScrollPosition position, bool animated) {
    Rect r = rectForRowAtIndexPath(ip);
    // An empty section has an empty rect for row 0, so its header is used instead.
    if (r.isEmpty() && ip.row == 0 && ip.section >= 0 && ip.section < numberOfSections())
        r = rectForHeaderInSection(ip.section);  // an empty section: its header
    double h = frame().height();
    double y = contentOffset().y;
    switch (position) {
        case ScrollPosition::Top:
            y = r.minY();
            break;
        case ScrollPosition::Middle:
            y = r.midY() - h / 2;
            break;
        case ScrollPosition::Bottom:
            y = r.maxY() - h;
            break;
        case ScrollPosition::None:
            // With None, the table only scrolls when the row is partly out of view. In a
            // 500-point-high frame at offset 0, a row spanning 600 to 644 brings the offset to
            // 144.
            if (r.minY() < y)
                y = r.minY();
            else if (r.maxY() > y + h)
                y = r.maxY() - h;
            break;
    }
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    // The offset is clamped to the scrollable range; if the maximum is below the minimum, the
    // minimum wins.
    y = std::clamp(y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(Point(contentOffset().x, y), animated);
}

void TableView::tapRow(const IndexPath& ip) {
    if (ip.section < 0 || ip.section >= numberOfSections() || ip.row < 0 || ip.row >= numberOfRowsInSection(ip.section))
        return;
    // A row without a cell is scrolled into view first, then looked up again; if it still has no
    // cell, the tap does nothing.
    if (!cellForRowAtIndexPath(ip)) scrollToRowAtIndexPath(ip, ScrollPosition::None, false);
    if (auto cell = cellForRowAtIndexPath(ip)) {
        userTappedCell(*cell);
        return;
    }
}

void TableView::userTappedCell(TableViewCell& cell) {
    auto ip = indexPathForCell(cell);
    // Cells the table does not know about, and all taps while selection is off, are ignored.
    if (!ip || !allowsSelection_) return;
    auto keep = weak_from_this().lock();
    auto dl = tableDelegate();
    // The delegate can redirect the selection to another row or cancel it by returning none.
    std::optional<IndexPath> target = dl ? dl->willSelectRowAtIndexPath(*this, *ip) : ip;
    if (!target) return;
    // The deselect calls happen only when the selection moves; re-tapping the selected row just
    // selects it again.
    if (selected_ && *selected_ != *target) {
        auto old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (dl) dl->didDeselectRowAtIndexPath(*this, old);
    }
    selected_ = target;
    if (auto c = cellForRowAtIndexPath(*target)) c->setSelected(true);
    if (dl) dl->didSelectRowAtIndexPath(*this, *target);
}

void TableView::tapSectionIndex(int index) {
    auto ds = dataSource();
    if (!ds) return;
    auto titles = ds->sectionIndexTitlesForTableView(*this);
    if (index < 0 || index >= static_cast<int>(titles.size())) return;
    // The data source maps the index title to a section, and the table scrolls that section's
    // first row, or its header if it is empty, to the top.
    int section = ds->sectionForSectionIndexTitle(*this, titles[index], index);
    if (section < 0 || section >= numberOfSections()) return;
    scrollToRowAtIndexPath(IndexPath(section, 0), ScrollPosition::Top, false);
}

void TableView::deleteRowByUser(const IndexPath& ip) {
    auto ds = dataSource();
    if (!ds || !ds->canEditRowAtIndexPath(*this, ip)) return;
    auto dl = tableDelegate();
    // Without a delegate the style defaults to Delete. The commit leaves the cached rows as they
    // are until the layout is recomputed.
    auto style = dl ? dl->editingStyleForRowAtIndexPath(*this, ip) : TableViewCellEditingStyle::Delete;
    if (style != TableViewCellEditingStyle::Delete) return;
    ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, ip);
}

void TableView::describeState(std::vector<std::string>& parts) const {
    int rows = 0;
    // Rows are totalled over all sections from the cached layout.
    for (int s = 0; s < numberOfSections(); ++s) rows += numberOfRowsInSection(s);
    parts.push_back("sections=" + std::to_string(numberOfSections()));
    parts.push_back("rows=" + std::to_string(rows));
    ScrollView::describeState(parts);
}

}  // namespace norvi

/*
 * Answers a table view's data-source and delegate questions for an ordered list of sections,
 * looking each one up by section number and passing it to that section. Two kinds of state are
 * shared with the sections: the set of section numbers armed to fill once, and heights kept per
 * section and row. replyAccepted resets both after each accepted reply. Scroll callbacks pass
 * through to a weakly held scroll delegate, and sections are added before the table view asks.
 */
#include "widgets/SectionTable.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"

namespace norvi {

SectionTable::SectionTable() = default;

SectionTable::~SectionTable() {
    // A section that outlives its table (a screen may keep one) must not reach back into it.
    for (const auto& section : sections_) section->table_ = nullptr;
}

void SectionTable::add(std::shared_ptr<Section> section) {
    // A section keeps one number on one table; adding it twice would give two numbers one set of flags.
    if (!section || section->table_) return;
    section->table_ = this;
    // Numbered by the count before the push: the first section gets 0, the second 1, matching its
    // place in sections_.
    section->index_ = sectionCount();
    sections_.push_back(std::move(section));
}

Section* SectionTable::section(int number) const {
    if (number < 0 || number >= sectionCount()) return nullptr;
    return sections_[static_cast<std::size_t>(number)].get();
}

int SectionTable::rows(int number) const {
    const Section* s = section(number);
    if (!s || !s->isShown()) return 0;
    // A negative count is treated as no rows, e.g. -2 gives 0.
    const int count = s->rowCount();
    return count > 0 ? count : 0;
}

void SectionTable::replyAccepted() {
    // Both run on each accepted reply: sections that fill once get one fill again, and kept
    // heights are dropped so rows are measured anew.
    armFills();
    forgetHeights();
}

void SectionTable::armFills() {
    for (const auto& s : sections_) {
        // Only sections that fill once are armed; arming a number already armed leaves one entry
        // in the set.
        if (s->fillsOncePerReply()) pendingFills_.insert(s->index());
    }
}

// True for the first call after arming and false after it, since erase removes the number.
bool SectionTable::takeFill(int number) { return pendingFills_.erase(number) > 0; }

// The first call for a (section, row) pair measures and keeps the result, and later calls return
// it; a null measure keeps 0.
double SectionTable::measuredHeight(int number, int row, const std::function<double()>& measure) {
    const auto key = std::make_pair(number, row);
    if (auto it = heights_.find(key); it != heights_.end()) return it->second;
    const double height = measure ? measure() : 0;
    heights_.emplace(key, height);
    return height;
}

std::shared_ptr<TableViewCell> SectionTable::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    Section* s = section(ip.section);
    if (!s) {
        // The table view asks only for rows this table gave; answer a stray question with an empty cell.
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, "SectionTable.none");
    }
    const std::string reuseId = s->reuseId(ip.row);
    // A pooled cell is preferred; makeCell runs only when none is pooled, and a plain cell stands
    // in if makeCell returns null.
    auto cell = table.dequeueReusableCellWithIdentifier(reuseId);
    if (!cell) cell = s->makeCell(ip.row, reuseId);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    // Filled on every display, whether the cell is new or reused.
    s->fillCell(*cell, ip.row);
    return cell;
}

std::optional<double> SectionTable::heightForRowAtIndexPath(TableView&, const IndexPath& ip) {
    Section* s = section(ip.section);
    return s ? s->rowHeight(ip.row) : 0;
}

std::optional<double> SectionTable::heightForHeaderInSection(TableView&, int number) {
    Section* s = section(number);
    if (!s) return 0;
    // A header shows while there are rows, or for a shown empty section that keeps it; a hidden
    // section gets 0 even if it keeps its header.
    const bool keepsHeader = rows(number) > 0 || (s->isShown() && s->keepsHeaderWithoutRows());
    return keepsHeader ? s->headerHeight() : 0;
}

std::optional<double> SectionTable::heightForFooterInSection(TableView&, int number) {
    Section* s = section(number);
    if (!s) return 0;
    const bool keepsFooter = rows(number) > 0 || (s->isShown() && s->keepsFooterWithoutRows());
    return keepsFooter ? s->footerHeight() : 0;
}

std::shared_ptr<View> SectionTable::viewForHeaderInSection(TableView&, int number) {
    Section* s = section(number);
    return s ? s->headerView() : nullptr;
}

std::shared_ptr<View> SectionTable::viewForFooterInSection(TableView&, int number) {
    Section* s = section(number);
    return s ? s->footerView() : nullptr;
}

void SectionTable::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (Section* s = section(ip.section)) s->didSelectRow(ip.row);
}

void SectionTable::scrollViewDidScroll(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewDidScroll(v);
}
void SectionTable::scrollViewWillBeginDragging(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewWillBeginDragging(v);
}
void SectionTable::scrollViewWillEndDragging(ScrollView& v, Point velocity, Point& targetOffset) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewWillEndDragging(v, velocity, targetOffset);
}
void SectionTable::scrollViewDidEndDragging(ScrollView& v, bool willDecelerate) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewDidEndDragging(v, willDecelerate);
}
void SectionTable::scrollViewWillBeginDecelerating(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewWillBeginDecelerating(v);
}
void SectionTable::scrollViewDidEndDecelerating(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewDidEndDecelerating(v);
}
void SectionTable::scrollViewDidEndScrollingAnimation(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewDidEndScrollingAnimation(v);
}
// With no scroll delegate, scrolling to the top is allowed.
bool SectionTable::scrollViewShouldScrollToTop(ScrollView& v) {
    auto d = scrollDelegate_.lock();
    return d ? d->scrollViewShouldScrollToTop(v) : true;
}
void SectionTable::scrollViewDidScrollToTop(ScrollView& v) {
    if (auto d = scrollDelegate_.lock()) d->scrollViewDidScrollToTop(v);
}

}  // namespace norvi

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class SectionTable;
class TableViewCell;
class View;

// One section of a multi-section screen: whether it shows, its rows, their heights and cells, its header
// and footer, and what a row tap does. A screen lists its sections in order on a SectionTable, which asks
// each of them in turn; no section knows its neighbours.
//
// Rows and heights: a section that is not shown has no rows, and the table then gives its header and
// footer no height. Row heights are asked as they stand (the table asks only for rows that exist); a row
// that is measured by filling a scratch cell keeps its height through measuredHeight() until the next
// accepted reply.
//
// Cells: the table dequeues a cell by the section's reuse id, asks makeCell() when none is pooled (set the
// cell's delegate there), then fillCell() each time the row is shown. A section whose cell is filled only
// once per accepted reply says so with fillsOncePerReply() and fills inside `if (takeFill())`.
class Section {
public:
    virtual ~Section();

    // The presence rule: a section that is not shown has no rows.
    virtual bool isShown() const { return true; }
    // The rows while shown.
    virtual int rowCount() const { return 1; }
    virtual double rowHeight(int row) = 0;

    virtual std::shared_ptr<View> headerView() { return nullptr; }
    // Asked while the section has rows, or while it is shown and keeps its header without rows.
    virtual double headerHeight() { return 0; }
    virtual std::shared_ptr<View> footerView() { return nullptr; }
    // Asked while the section has rows, or while it is shown and keeps its footer without rows.
    virtual double footerHeight() { return 0; }
    // Whether a shown section without rows keeps its footer: a gap that parts what comes before it from
    // what follows rather than closing the section's own rows. By default a section without rows has none.
    virtual bool keepsFooterWithoutRows() const { return false; }
    // Whether a shown section without rows keeps its header: a heading that stands over a list still empty.
    virtual bool keepsHeaderWithoutRows() const { return false; }

    // Cells of one reuse id are only ever reused within the section. By default one id per section.
    virtual std::string reuseId(int row) const;
    virtual std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId);
    virtual void fillCell(TableViewCell& cell, int row);

    // The section's cell is filled once per accepted reply (see takeFill()).
    virtual bool fillsOncePerReply() const { return false; }

    virtual void didSelectRow(int row);

    // The section's position on its table, or -1 before it is added.
    int index() const { return index_; }
    SectionTable* table() const { return table_; }

protected:
    // True once per accepted reply for a section that fills once: the fill-once flag is taken, so the next
    // display of the row leaves the cell as it is. False for a section that does not fill once.
    bool takeFill();
    // The row's height: measured once by `measure`, then kept until the table's next accepted reply.
    double measuredHeight(int row, const std::function<double()>& measure);

private:
    friend class SectionTable;
    SectionTable* table_ = nullptr;
    int index_ = -1;
};

}  // namespace norvi

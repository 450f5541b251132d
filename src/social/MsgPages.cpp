/*
 * Binds a paged Msg list to a table. PagedRows in pages_ fetches and stores the rows, and one
 * MsgRowsSection inside a SectionTable answers the table by reading those rows by reference. For
 * each Msg, kindOf picks the row kind, which gives the reuse id, how a cell is built and how its
 * height is measured; measured_ counts the measurements. accept tells the table to forget heights
 * and resets the count only for a reply whose page is 1, and does so before the rows are handed
 * on. dropRows clears heights, count and rows together.
 */
#include "social/MsgPages.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/Msg.h"
#include "social/MsgRow.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One row per Msg, of the kind its record asks for.
class MsgRowsSection : public Section {
public:
    // Keeps references to the list's rows and to the counter, not copies, so each call sees the
    // rows as they stand now.
    MsgRowsSection(const MsgPages::Rows& rows, MsgPages::KindOf kindOf, std::function<void(const Msg&)> tapped,
                   int& measured)
        : rows_(rows), kindOf_(kindOf), tapped_(std::move(tapped)), measured_(measured) {}

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    double rowHeight(int row) override {
        // measured_ is raised inside the lambda, so it counts only the times measuredHeight
        // actually runs it, not every height query.
        return measuredHeight(row, [this, row] {
            const Msg* msg = at(row);
            // A row outside the list has height 0 and is not counted.
            if (!msg) return 0.0;
            ++measured_;
            return kindOf_(*msg).height(*msg);
        });
    }
    std::string reuseId(int row) const override {
        const Msg* msg = at(row);
        return msg ? kindOf_(*msg).reuseId : std::string();
    }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string&) override {
        const Msg* msg = at(row);
        return msg ? kindOf_(*msg).make() : nullptr;
    }
    void fillCell(TableViewCell& cell, int row) override {
        // Cells that are not MsgRow are left unfilled; false marks a shown row, so its avatar
        // loads and emoticons are placed.
        auto* shown = dynamic_cast<MsgRow*>(&cell);
        const Msg* msg = at(row);
        if (shown && msg) shown->setCellContent(*msg, false);
    }
    void didSelectRow(int row) override {
        const Msg* msg = at(row);
        if (msg && tapped_) tapped_(*msg);
    }

private:
    const Msg* at(int row) const {
        // Negative rows and rows at or past the end give null, which every caller checks.
        if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
        return rows_[static_cast<std::size_t>(row)].get();
    }

    const MsgPages::Rows& rows_;
    MsgPages::KindOf kindOf_;
    std::function<void(const Msg&)> tapped_;
    int& measured_;
};

}  // namespace

MsgPages::MsgPages(PagedList::RequestPage askPage, std::function<Rows(const nlohmann::json& reply)> readRows,
                   KindOf kindOf, std::function<void(const Msg&)> tapped)
    : pages_(std::move(askPage), std::move(readRows)), table_(std::make_shared<SectionTable>()) {
    // The section gets the same vector pages_ fills, so rows that pages_ appends or replaces
    // appear without telling the section.
    table_->add(std::make_shared<MsgRowsSection>(pages_.rows(), kindOf, std::move(tapped), measured_));
    // The reply's own page number, not the page asked, decides where the rows go; with
    // ReplyPageOne, page 1 replaces them.
    pages_.setPageNumber(PagedList::PageNumber::FromReply);
    pages_.setReplace(PagedList::Replace::ReplyPageOne);
}

MsgPages::~MsgPages() = default;

std::shared_ptr<TableView> MsgPages::makeTable() {
    const double W = Screen::main().bounds().width();
    // The height is the application frame less 44 points.
    auto table = std::make_shared<TableView>(Rect(0, 0, W, Screen::main().applicationFrame().height() - 44));
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    return table;
}

void MsgPages::attach(const std::shared_ptr<TableView>& table) {
    table->setDataSource(table_);
    table->setDelegate(table_);
    pages_.attach(table, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
}

void MsgPages::accept(const nlohmann::json& reply) {
    // A reply that is not an object counts as having no page, so its rows are appended.
    const auto page = reply.is_object() ? reply.find("page") : reply.end();
    // For example, {"page": 1, …} clears heights and count before acceptPage replaces the rows,
    // while {"page": 2} keeps both.
    if (page != reply.end() && toInt(*page, "page") == 1) {
        table_->forgetHeights();
        measured_ = 0;
    }
    pages_.acceptPage(reply);
}

void MsgPages::endHeaderRefresh() {
    // Nothing happens when pages_ has no header control.
    if (const auto& header = pages_.header()) header->endRefreshing();
}

void MsgPages::dropRows() {
    // Heights and count go before the rows, so no cached height remains for a row that is gone.
    table_->forgetHeights();
    measured_ = 0;
    pages_.dropRows();
}

}  // namespace norvi

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "widgets/PagedRows.h"

namespace norvi {

class Msg;
class MsgRow;
class SectionTable;
class TableView;

// The paged Msg list of the mailbox and of a conversation, on its table: pull-down for page 1, pull-up for
// the next page while the reply's page dictionary says there are more. The reply's own page number decides:
// page 1 replaces the rows and forgets the measured heights, any other reply (one without a page too)
// appends its rows, whose heights join those already measured. Each row kind is made under its own reuse id
// and measured once, from its Msg alone, by its kind's height (the height a fresh row of the kind filled with
// the Msg answers).
class MsgPages {
public:
    using Rows = std::vector<std::shared_ptr<Msg>>;
    // How the rows of a Msg are made and measured: its reuse id, a fresh row and the row's height.
    struct RowKind {
        std::string reuseId;
        std::shared_ptr<MsgRow> (*make)();
        double (*height)(const Msg& msg);
    };
    // The kind of a Msg's row; the kinds outlive the list.
    using KindOf = const RowKind& (*)(const Msg& msg);

    MsgPages(PagedList::RequestPage askPage, std::function<Rows(const nlohmann::json& reply)> readRows, KindOf kindOf,
             std::function<void(const Msg&)> tapped = {});
    ~MsgPages();
    MsgPages(const MsgPages&) = delete;
    MsgPages& operator=(const MsgPages&) = delete;

    // A table for the list: the screen's width, its height below the navigation bar, no separator lines (the
    // rows draw their own).
    static std::shared_ptr<TableView> makeTable();
    // Puts the rows and the refresh controls on the table; call once, before the first reload.
    void attach(const std::shared_ptr<TableView>& table);
    // Starts the pull-down, which asks for page 1.
    void reload() { pages_.reload(); }
    // A list reply to the page last asked.
    void accept(const nlohmann::json& reply);
    // After every reply of the list's reads, reply or not.
    void requestEnded() { pages_.requestEnded(); }
    // The screen goes out of view: a pull-down still running ends.
    void endHeaderRefresh();
    // Low memory: the rows and their heights go.
    void dropRows();

    const Rows& rows() const { return pages_.rows(); }
    const PagedList& pages() const { return pages_; }
    // How many rows have been measured since the heights were last forgotten.
    int measuredCount() const { return measured_; }

private:
    PagedRows<std::shared_ptr<Msg>> pages_;
    std::shared_ptr<SectionTable> table_;
    int measured_ = 0;
};

}  // namespace norvi

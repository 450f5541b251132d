/*
 * Runs the earnings log page. The constructor ties a paged list to loadNetData and to a parser of
 * the reply's list, and viewDidLoad builds a section table with the summary sections above one
 * section of log rows and starts paging. Every reply passes through requestDone, which routes it,
 * applies it and then ends the list's request. Row heights come from filling a scratch cell with
 * the same entry.
 */
#include "affiliate/DistributionMoneyLogController.h"

#include <nlohmann/json.hpp>

#include "affiliate/DistributionMoneyLogCell.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListRowSection.h"
#include "widgets/ListTabs.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The same call value is used to send each page and to match the reply back to applyLog.
constexpr auto kMoneyLog = ServerCall::read("uc_fxinvite", "money_log");

}  // namespace

DistributionMoneyLogController::DistributionMoneyLogController()
    : entries_([this](int page) { loadNetData(page); },
               [](const nlohmann::json& reply) { return readList<DistributionMoneyLog>(reply, "list"); }) {}

void DistributionMoneyLogController::loadView() {
    const Rect bounds = Screen::main().bounds();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 116));
    setView(tableView_);
}

void DistributionMoneyLogController::viewDidLoad() {
    ViewController::viewDidLoad();
    tableView_->setBackgroundColor(Color::gray(0.93));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The callbacks hold only a weak handle, so a table that outlives the controller counts zero
    // rows and fills nothing.
    auto weak = weakSelf<DistributionMoneyLogController>();
    table_ = std::make_shared<SectionTable>();
    summary_.addSections(*table_);
    auto rows = std::make_shared<ListRowSection>(ListRowSection::Rows{
        "CellIdentifier2", 85,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->entries_.rowCount()) : 0;
        },
        [](const std::string& id) {
            return std::make_shared<DistributionMoneyLogCell>(TableViewCell::Style::Default, id);
        },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            if (const DistributionMoneyLog* entry = s ? s->entries_.row(row) : nullptr)
                static_cast<DistributionMoneyLogCell&>(cell).setCellContent(*entry, std::to_string(row));
        },
        nullptr});
    // Each measure fills a throwaway cell with the same setCellContent the visible cell runs, so
    // the height it returns equals the height that gets laid out. A missing entry measures 0.
    rows->setMeasure([weak](int row) {
        auto s = weak.lock();
        const DistributionMoneyLog* entry = s ? s->entries_.row(row) : nullptr;
        if (!entry) return 0.0;
        DistributionMoneyLogCell scratch(TableViewCell::Style::Default, "");
        return scratch.setCellContent(*entry, std::to_string(row));
    });
    table_->add(rows);
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    // The replace rule is set before startList, so it applies from the first reply.
    entries_.setReplace(PagedList::Replace::ReplyPageOne);
    ListTabs::startList(entries_, tableView_, nullptr, PagedList::FooterEnd::LastPageNote);
}

void DistributionMoneyLogController::loadNetData(int page) {
    requests_.send(kMoneyLog, {{"page", std::to_string(page)}});
}

void DistributionMoneyLogController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionMoneyLogController;
    // The routes are built once for every instance. A money_log reply goes to applyLog and any
    // other reply to ignore, both requiring sign-in, and a missing reply raises the alert.
    static const ReplyRoutes<C> routes{
        {{kMoneyLog.ctl, kMoneyLog.act, &C::applyLog, SignIn::Required}, {{}, {}, &C::ignore, SignIn::Required}},
        NoReply::alert()};
    routes.dispatch(*this, reply);
    // This runs after every dispatch, including a null or ignored reply.
    entries_.requestEnded();
}

void DistributionMoneyLogController::applyLog(const nlohmann::json& reply) {
    // The summary takes the reply before the rows change, whether or not the reply carries a list.
    summary_.apply(reply);
    // Heights belong to the rows they were measured on.
    table_->replyAccepted();
    // Without a list the entries go; the summary rows and the pull-down stay.
    entries_.acceptListAt(reply, "list");
}

void DistributionMoneyLogController::ignore(const nlohmann::json&) {}

}  // namespace norvi

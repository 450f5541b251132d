/*
 * Shows the member's withdrawal log as a paged table. logs_ asks loadNetData for a page, and
 * requestDone routes the reply to applyLog, which hands the list to logs_. The table's rows come
 * from a SectionTable whose callbacks read logs_ through a weak reference. While the screen shows,
 * the nearest SwitchdeckController hides its tab bar, and it shows the bar again when the screen
 * goes.
 */
#include "affiliate/WithdrawalsLogController.h"

#include <nlohmann/json.hpp>

#include "affiliate/SwitchdeckController.h"
#include "affiliate/WithdrawalsLogCell.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "widgets/ListRowSection.h"
#include "widgets/ListTabs.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

constexpr auto kWithdrawals = ServerCall::read("uc_fxwithdraw", "index");

}  // namespace

// The paging list calls loadNetData for each page and parses each reply's list into WithdrawalsLog
// records.
WithdrawalsLogController::WithdrawalsLogController()
    : logs_([this](int page) { loadNetData(page); },
            [](const nlohmann::json& reply) { return readList<WithdrawalsLog>(reply, "list"); }) {
    setTitle(std::string("我的提现日志"));
}

void WithdrawalsLogController::loadView() {
    tableView_ = ListTabs::makeListTable(emptyImg_);
    // The table view itself is the screen's root view.
    setView(tableView_);
}

void WithdrawalsLogController::viewDidLoad() {
    ViewController::viewDidLoad();
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setBackgroundColor(Color::gray(0.93));
    // Replies to this screen's requests arrive in requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The row callbacks hold only a weak reference, so the table does not keep the screen alive,
    // and a screen that is gone reports zero rows.
    auto weak = weakSelf<WithdrawalsLogController>();
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<ListRowSection>(ListRowSection::Rows{
        "CellIdentifier", WithdrawalsLogCell::kHeight,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->logs_.rowCount()) : 0;
        },
        [](const std::string& id) { return std::make_shared<WithdrawalsLogCell>(TableViewCell::Style::Default, id); },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            // A row past the loaded records gets no content.
            if (const WithdrawalsLog* log = s ? s->logs_.row(row) : nullptr)
                static_cast<WithdrawalsLogCell&>(cell).setCellContent(*log);
        },
        nullptr}));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    // The server numbers its pages: its page 1 replaces the rows, any other reply follows them.
    logs_.setReplace(PagedList::Replace::ReplyPageOne);
    ListTabs::startList(logs_, tableView_, emptyImg_, PagedList::FooterEnd::LastPageNote);
}

void WithdrawalsLogController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Hides the centre's bar with animation while this screen is on top; outside a centre nothing
    // happens.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

void WithdrawalsLogController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Ends a pull-down that is still spinning, so it does not keep running while the screen is
    // away.
    if (logs_.header()) logs_.header()->endRefreshing();
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

// Each page is a read that carries the page number as a string parameter.
void WithdrawalsLogController::loadNetData(int page) { requests_.send(kWithdrawals, {{"page", std::to_string(page)}}); }

void WithdrawalsLogController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The log answers whatever it echoes: every reply of this screen is the log's.
    static const ReplyRoutes<WithdrawalsLogController> routes{
        {{{}, {}, &WithdrawalsLogController::applyLog, SignIn::Required}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after every reply or failure, whether or not it was routed, so the paging list always
    // learns that the request ended.
    logs_.requestEnded();
}

void WithdrawalsLogController::applyLog(const nlohmann::json& reply) {
    // Without a list the rows go; the table, its pull-down and the empty picture stay.
    logs_.acceptListAt(reply, "list");
}

}  // namespace norvi

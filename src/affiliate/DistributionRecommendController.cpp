/*
 * Two referral list screens share the helpers at the top: the member's own referrals with the
 * earnings summary above, and another member's referrals, which walks down a level in place. Each
 * screen pairs a paged list with a section table, sends kReferrals for each page asked, and routes
 * replies through requestDone, ending the list's request after every reply. Row buttons call
 * checkRem with the row as text. The first screen passes the chosen member's id to its delegate,
 * and the second reloads itself for that member.
 */
#include "affiliate/DistributionRecommendController.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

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

// Both screens call the same action; only the user_id parameter, sent by the lower level, chooses
// whose referrals come back.
constexpr auto kReferrals = ServerCall::read("uc_fxinvite", "index");

// Both lists parse the reply's "list" array into referral records.
std::vector<DistributionRecommend> readReferrals(const nlohmann::json& reply) {
    return readList<DistributionRecommend>(reply, "list");
}

// A referral list's table, its pull-down and its pull-up; the first page is asked at once.
std::shared_ptr<TableView> referralTable(const Color& background) {
    const Rect bounds = Screen::main().bounds();
    auto table = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 116));
    table->setBackgroundColor(background);
    return table;
}

// The sections become the table's data source and delegate before ListTabs::startList begins
// paging, so the first page has rows to land in.
void startReferrals(PagedRows<DistributionRecommend>& list, const std::shared_ptr<TableView>& table,
                    const std::shared_ptr<SectionTable>& sections) {
    table->setDataSource(sections);
    table->setDelegate(sections);
    list.setReplace(PagedList::Replace::ReplyPageOne);
    ListTabs::startList(list, table, nullptr, PagedList::FooterEnd::LastPageNote);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The member's own referrals

DistributionRecommendController::DistributionRecommendController()
    : referrals_([this](int page) { loadNetData(page); }, readReferrals) {}

void DistributionRecommendController::loadView() {
    // This screen is grey, while the lower level uses white.
    tableView_ = referralTable(Color::gray(0.93));
    setView(tableView_);
}

void DistributionRecommendController::viewDidLoad() {
    ViewController::viewDidLoad();
    requests_.setDelegate(weakSelf<HttpDelegate>());
    auto weak = weakSelf<DistributionRecommendController>();
    table_ = std::make_shared<SectionTable>();
    // The summary sections are added first, so they sit above the referral rows.
    summary_.addSections(*table_);
    table_->add(std::make_shared<ListRowSection>(ListRowSection::Rows{
        "CellIdentifier2", RecommendCard::kTallRow,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->referrals_.rowCount()) : 0;
        },
        [weak](const std::string& id) {
            auto cell = std::make_shared<DistributionRecommendCell>(TableViewCell::Style::Default, id);
            // Each new cell reports its button taps to this controller. A cell made after the
            // controller is gone gets no delegate.
            if (auto s = weak.lock()) cell->setDelegate(s->weakSelf<DistributionRecommendCellDelegate>());
            return cell;
        },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            // The row index goes to the cell as text, and checkRem turns it back into an index.
            if (const DistributionRecommend* record = s ? s->referrals_.row(row) : nullptr)
                static_cast<DistributionRecommendCell&>(cell).setCellContent(*record, std::to_string(row));
        },
        nullptr}));
    // Paging starts last, once the sections are in the table.
    startReferrals(referrals_, tableView_, table_);
}

void DistributionRecommendController::loadNetData(int page) {
    requests_.send(kReferrals, {{"page", std::to_string(page)}});
}

void DistributionRecommendController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionRecommendController;
    // The routes are built once per process. Index replies go to applyReferrals and everything
    // else to ignore, and a missing reply raises an alert.
    static const ReplyRoutes<C> routes{{{kReferrals.ctl, kReferrals.act, &C::applyReferrals, SignIn::Required},
                                        {{}, {}, &C::ignore, SignIn::Required}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    referrals_.requestEnded();
}

void DistributionRecommendController::applyReferrals(const nlohmann::json& reply) {
    summary_.apply(reply);
    // Without a list the rows go; the summary rows and the pull-down stay.
    referrals_.acceptListAt(reply, "list");
}

void DistributionRecommendController::ignore(const nlohmann::json&) {}

void DistributionRecommendController::checkRem(const std::string& rowStr) {
    // atoi reads non-numeric text as 0, which picks the first row. Example: "3" picks the fourth
    // referral, and an r_id of 42 is passed on as "42".
    const DistributionRecommend* record = referrals_.row(std::atoi(rowStr.c_str()));
    auto d = delegate_.lock();
    // Nothing is sent when the row has no record or the delegate is gone.
    if (record && d) d->checkOhterRecommend(std::to_string(record->r_id()));
}

// ---------------------------------------------------------------------------------------------------------
// A level further down

OtherRecommendController::OtherRecommendController()
    : referrals_([this](int page) { loadNetData(page); }, readReferrals) {}

void OtherRecommendController::loadView() {
    tableView_ = referralTable(Color::white());
    setView(tableView_);
}

void OtherRecommendController::viewDidLoad() {
    ViewController::viewDidLoad();
    requests_.setDelegate(weakSelf<HttpDelegate>());
    auto weak = weakSelf<OtherRecommendController>();
    table_ = std::make_shared<SectionTable>();
    // Unlike the first screen there is no summary here. The rows carry a measure, so each height
    // comes from a scratch OtherRecommendCell filled with the same record.
    auto rows = std::make_shared<ListRowSection>(ListRowSection::Rows{
        "CellIdentifier", RecommendCard::kTallRow,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->referrals_.rowCount()) : 0;
        },
        [weak](const std::string& id) {
            auto cell = std::make_shared<OtherRecommendCell>(TableViewCell::Style::Default, id);
            if (auto s = weak.lock()) cell->setDelegate(s->weakSelf<OtherRecommendCellDelegate>());
            return cell;
        },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            if (const DistributionRecommend* record = s ? s->referrals_.row(row) : nullptr)
                static_cast<OtherRecommendCell&>(cell).setCellContent(*record, std::to_string(row));
        },
        nullptr});
    rows->setMeasure([weak](int row) {
        auto s = weak.lock();
        const DistributionRecommend* record = s ? s->referrals_.row(row) : nullptr;
        // A missing record measures 0.
        if (!record) return 0.0;
        OtherRecommendCell scratch(TableViewCell::Style::Default, "");
        return scratch.setCellContent(*record, std::to_string(row));
    });
    table_->add(rows);
    startReferrals(referrals_, tableView_, table_);
}

void OtherRecommendController::loadNetData(int page) {
    // userId_ goes with every page request, so later pages stay on the member it names.
    requests_.send(kReferrals, {{"user_id", userId_}, {"page", std::to_string(page)}});
}

void OtherRecommendController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = OtherRecommendController;
    static const ReplyRoutes<C> routes{{{kReferrals.ctl, kReferrals.act, &C::applyReferrals, SignIn::Required},
                                        {{}, {}, &C::ignore, SignIn::Required}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    referrals_.requestEnded();
}

void OtherRecommendController::applyReferrals(const nlohmann::json& reply) {
    // Heights belong to the rows they were measured on: a walk down measures the new level afresh.
    table_->replyAccepted();
    referrals_.acceptListAt(reply, "list");
}

void OtherRecommendController::ignore(const nlohmann::json&) {}

void OtherRecommendController::checkRem(const std::string& rowStr) {
    const DistributionRecommend* record = referrals_.row(std::atoi(rowStr.c_str()));
    // A row with no record leaves the level unchanged.
    if (!record) return;
    // The id is stored before page 1 is asked because loadNetData reads userId_ when it sends.
    // Example: tapping row "2" whose r_id is 57 sets "57" and reloads from page 1 for that member.
    userId_ = std::to_string(record->r_id());
    referrals_.askPage(1);
}

}  // namespace norvi

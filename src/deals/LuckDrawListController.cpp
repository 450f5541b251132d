/*
 * Lists the signed-in member's lucky-draw entries page by page. The PagedRows member asks
 * loadNetData for a page, and requestDone routes the reply to applyDraws and then tells the list
 * the request has ended. The table's data source and delegate read their rows from that same list,
 * and one fixed label with the disclaimer serves as the section header. loadView makes the table
 * and empty picture that viewDidLoad then wires, and the first reload comes last, after attach and
 * the page-number mode are set.
 */
#include "deals/LuckDrawListController.h"

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/LuckDrawCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

namespace {

// One page of the member's lucky-draw entries; no act.
constexpr auto kLuckDraws = ServerCall::read("uc_lottery");
// Cells are made with this identifier and dequeued by it, so rows recycle LuckDrawCells; a dequeue
// that yields nothing or another type falls back to a new cell.
constexpr const char* kLuckDrawCellId = "CellIdentifier";

}  // namespace

// The list fetches through loadNetData and turns each reply's "item" array into LuckDraw rows; the
// lambda captures this, which holds because the list is a member of the controller.
LuckDrawListController::LuckDrawListController()
    : luckDrawArray_([this](int page) { loadNetData(page); },
                     [](const nlohmann::json& reply) { return readList<LuckDraw>(reply, "item"); }) {}

LuckDrawListController::~LuckDrawListController() = default;

void LuckDrawListController::loadView() {
    // The picture stands in the middle of the list.
    const double middle = (Screen::main().bounds().height() - 64 - ListScreenViews::kPictureSide) / 2;
    // middle is used as the empty picture's place; e.g. with a 667-point screen and a 100-point
    // picture side, (667 - 64 - 100) / 2 = 251.5.
    auto views = ListScreenViews::make(0, middle);
    tableView_ = views.table;
    emptyImg_ = views.emptyPicture;
    setView(views.root);
}

void LuckDrawListController::viewDidLoad() {
    navigationItem().setTitle(std::string("我的抽奖"));
    // Replies reach requestDone through this weak delegate, set here before the reload at the end
    // sends the first request.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
    tableView_->setDataSource(weakSelf<TableViewDataSource>());

    const Rect bounds = Screen::main().bounds();

    // The header spans the screen width at kHeaderHeight, the same value heightForHeaderInSection
    // returns.
    titleLabel_ =
        homerow::makeLabel(Rect(0, 0, bounds.width(), kHeaderHeight), 13, Color::gray(0.4), TextAlignment::Center);
    titleLabel_->setBackgroundColor(Color::white());
    titleLabel_->setText(std::string(kDisclaimer));

    // attach gives the list the table, the empty picture and its pull-down, and it must come
    // before reload; the footer shows a note after the last page.
    luckDrawArray_.attach(tableView_, emptyImg_, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    luckDrawArray_.setPageNumber(PagedList::PageNumber::FromReply);
    luckDrawArray_.reload();
}

// Stops a pull-down refresh still running as the screen leaves.
void LuckDrawListController::viewWillDisappear(bool) { luckDrawArray_.header()->endRefreshing(); }

// The page goes as decimal text, e.g. page 2 sends {"page": "2"}.
void LuckDrawListController::loadNetData(int page) { requests_.send(kLuckDraws, {{"page", std::to_string(page)}}); }

// The error argument is unused. Every reply, or its absence, goes through the routes, and
// requestEnded runs after dispatch whichever route was taken.
void LuckDrawListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built on first call and shared by every instance; only a reply matching kLuckDraws's ctl and
    // act reaches applyDraws, and that route requires sign-in.
    static const ReplyRoutes<LuckDrawListController> routes{
        {{kLuckDraws.ctl, kLuckDraws.act, &LuckDrawListController::applyDraws, SignIn::Required}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    luckDrawArray_.requestEnded();
}

void LuckDrawListController::applyDraws(const nlohmann::json& reply) {
    // A reply without entries empties the list, but the list stays on show with its pull-down, so the
    // member can pull it full again.
    if (!hasList(reply, "item"))
        luckDrawArray_.acceptNoList();
    else
        luckDrawArray_.acceptPage(reply);
}

// One section, holding as many rows as the pages loaded so far.
int LuckDrawListController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(luckDrawArray_.rowCount());
}

std::shared_ptr<TableViewCell> LuckDrawListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<LuckDrawCell>(table.dequeueReusableCellWithIdentifier(kLuckDrawCellId));
    if (!cell) cell = std::make_shared<LuckDrawCell>(kLuckDrawCellId);
    // row() can give null for an index the list lacks; the cell is then returned without new
    // content.
    if (const LuckDraw* draw = luckDrawArray_.row(ip.row)) cell->setCellContent(*draw);
    return cell;
}

std::optional<double> LuckDrawListController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return LuckDrawCell::kRowHeight;
}

// The same label for any section index.
std::shared_ptr<View> LuckDrawListController::viewForHeaderInSection(TableView&, int) { return titleLabel_; }

}  // namespace norvi

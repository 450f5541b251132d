/*
 * Drives the market list. PagedRows calls loadPage for each page, which sends the search through
 * requests_. Every reply comes back to requestDone, which routes it by controller and action to
 * applyList or applyAdd and then lets the paged rows end their loading. A row's "我要分销" goes
 * through leftBtn, which copies the item and shows a confirmation; only "确定" on that alert sends
 * the add-to-shop call, and its success asks page 1 again. loadView makes the table, and
 * viewDidLoad adds the search row, then the goods section, then starts the first load.
 */
#include "affiliate/MarketDistributionController.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "affiliate/AffiliateTable.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "deals/GoodsDetailController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "widgets/ListRowSection.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

// This is the list request; requestDone sends its replies to applyList by this controller and
// action pair.
constexpr auto kMarket = ServerCall::read("uc_fx", "deal_fx");
// Taking goods into the shop changes the shop: never answered from the cache.
constexpr auto kAddToShop = ServerCall::action("uc_fx", "add_user_fx_deal");

// Row numbers, ids and page numbers travel as decimal text. 16 bytes hold any int: "-2147483648"
// is 11 characters plus the terminator.
std::string marketNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

// PagedRows calls the first callback to ask for a page, and uses the second to read the reply's
// "item" array into MyDistribution rows.
MarketDistributionController::MarketDistributionController()
    : goods_([this](int page) { loadPage(page); },
             [](const nlohmann::json& reply) { return readList<MyDistribution>(reply, "item"); }) {
    setTitle(std::string("市场"));
}

MarketDistributionController::~MarketDistributionController() = default;

void MarketDistributionController::loadView() {
    tableView_ = AffiliateTable::make();
    setView(tableView_);
}

void MarketDistributionController::viewDidLoad() {
    // Every callback below captures only a weak pointer. A callback that fires after the
    // controller is gone returns without acting, or reports zero rows.
    auto weak = weakSelf<MarketDistributionController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
    // Replies reach requestDone through this delegate, so it is set before goods_.reload asks for
    // the first page.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The search row must exist before the first section wraps it and before loadPage reads
    // searchTF_.
    buildSearchRow();

    table_ = std::make_shared<SectionTable>();
    ViewRowSection::Look search{60, TableViewCell::AccessoryType::None, Color::gray(0.93), false};
    table_->add(std::make_shared<ViewRowSection>("searchCell", searchRow_, search));
    // The row count is taken from goods_ on every query, so the section follows the list without
    // being rebuilt.
    table_->add(std::make_shared<ListRowSection>(ListRowSection::Rows{
        "MarketDistributionCell", MarketDistributionCell::kHeight,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->goods_.rowCount()) : 0;
        },
        [weak](const std::string& id) {
            auto cell = std::make_shared<MarketDistributionCell>(TableViewCell::Style::Default, id);
            // Each new cell reports its "我要分销" taps back to this controller.
            if (auto s = weak.lock()) cell->setDelegate(s->weakSelf<MarketDistributionCellDelegate>());
            return cell;
        },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            const MyDistribution* item = s ? s->goods_.row(row) : nullptr;
            // The cell is given its row index as text, which leftBtn later parses back. A row
            // beyond the loaded list is left unfilled.
            if (item) static_cast<MarketDistributionCell&>(cell).setCellContent(*item, marketNumber(row));
        },
        [weak](int row) {
            auto s = weak.lock();
            const MyDistribution* item = s ? s->goods_.row(row) : nullptr;
            // A row tapped beyond the list opens nothing. The goods detail is opened by the item's
            // distri_id as text.
            if (!item) return;
            auto detail = std::make_shared<GoodsDetailController>();
            detail->setGoodId(marketNumber(item->distri_id()));
            detail->setType(1);
            if (auto nav = s->navigationController()) nav->pushViewController(detail, true);
        }}));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    // The list pages by page number and shows the last-page note as its footer.
    goods_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    // This asks for page 1, which reaches loadPage and takes the field's current text, empty on
    // first load.
    goods_.reload();
}

void MarketDistributionController::buildSearchRow() {
    const double W = Screen::main().bounds().width();
    searchRow_ = std::make_shared<View>(Rect(0, 0, W, 60));
    // The field leaves 80 points on the right for the 50-point button at W − 60, which ends 10
    // points from the edge. Both fit the row's 60-point height.
    searchTF_ = std::make_shared<TextField>(Rect(9, 13, W - 80, 34));
    searchTF_->setBackgroundColor(Color::white());
    searchTF_->setFont(Font::systemFont(14));
    // An 8-point blank left view insets the typed text from the border.
    searchTF_->setLeftView(std::make_shared<View>(Rect(0, 0, 8, 34)));
    searchTF_->setLeftViewMode(TextField::ViewMode::Always);
    searchTF_->setClearButtonMode(TextField::ViewMode::WhileEditing);
    searchTF_->setBorderWidth(0.6);
    searchTF_->setBorderColor(Color::gray(0.5, 0.2));
    searchTF_->setCornerRadius(4);
    searchRow_->addSubview(searchTF_);

    searchBtn_ = std::make_shared<Button>(Rect(W - 60, 14, 50, 32));
    searchBtn_->setTitle(std::string("搜索"), ControlState::Normal);
    searchBtn_->setTitleColor(Color::white(), ControlState::Normal);
    searchBtn_->titleLabel()->setFont(Font::systemFont(15));
    searchBtn_->setBackgroundColor(Theme::accent());
    searchBtn_->setBorderWidth(0.6);
    searchBtn_->setBorderColor(Color::gray(0.5, 0.2));
    searchBtn_->setCornerRadius(2);
    auto weak = weakSelf<MarketDistributionController>();
    searchBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->searchAction();
        },
        ControlEvent::TouchUpInside);
    searchRow_->addSubview(searchBtn_);
}

void MarketDistributionController::viewWillDisappear(bool) {
    // A pull-down still spinning when the tab is left is stopped here.
    if (goods_.header()) goods_.header()->endRefreshing();
}

// This screen does not pop itself; whatever listens for "back_center" leaves the tab.
void MarketDistributionController::back() { NotificationCenter::defaultCenter().postNotification("back_center"); }

// Page 1 is asked afresh, so the field's current text becomes the key once that page is accepted.
void MarketDistributionController::searchAction() { goods_.askPage(1); }

void MarketDistributionController::loadPage(int page) {
    // Page 1 takes the field's text; later pages ask with the key of the rows shown, which is the key of
    // the last page 1 accepted, so a load-more never appends one search's page to another's rows.
    if (page <= 1) sentKey_ = searchTF_ ? searchTF_->text() : "";
    // For example, search "tea" and then scroll: page 2 goes out with "tea" even if the field now
    // reads "coffee".
    requests_.send(kMarket, {{"fx_seach_key", page <= 1 ? sentKey_ : searchKey_}, {"page", marketNumber(page)}});
}

void MarketDistributionController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = MarketDistributionController;
    // The route table is built once, on the first reply. Both routes are marked as needing
    // sign-in, and a missing reply is answered with an alert.
    static const ReplyRoutes<C> routes{{{kMarket.ctl, kMarket.act, &C::applyList, SignIn::Required},
                                        {kAddToShop.ctl, kAddToShop.act, &C::applyAdd, SignIn::Required}},
                                       NoReply::alert()};
    // The overlay stays while a row action still waits: a list page arriving first does not end it.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // The paged list ends its loading state only when no read is still in flight, so an
    // add-to-shop reply arriving mid-page does not end it early.
    if (!requests_.reads().isRequestInFlight()) goods_.requestEnded();
}

void MarketDistributionController::applyList(const nlohmann::json& reply) {
    // A reply without its list empties the rows; the search row and the pull-down stay.
    const bool pageOne = goods_.pageInFlight() == 1;
    if (goods_.acceptListAt(reply, "item") && pageOne) searchKey_ = sentKey_;
}

void MarketDistributionController::applyAdd(const nlohmann::json& reply) {
    // Status 1 means the goods were added, and page 1 is asked again. The server's info text is
    // shown either way.
    if (toInt(reply, "status") == 1) goods_.askPage(1);
    std::shared_ptr<View> window = Application::shared().keyWindow();
    NorviMessage::alertMesssageNoBtn(toString(reply, "info"), window);
}

void MarketDistributionController::leftBtn(const std::string& rowStr) {
    // The row is parsed back from the text the cell was filled with. A row no longer in the list
    // shows no alert.
    const MyDistribution* item = goods_.row(std::atoi(rowStr.c_str()));
    if (!item) return;
    distributionAlert_ =
        std::make_shared<AlertView>(std::string("确认分销？"), std::nullopt, weakSelf<AlertViewDelegate>(),
                                    std::string("取消"), std::vector<std::string>{"确定"});
    distributionAlert_->show();
    // The item is copied, so the confirmation acts on it even if a reload replaces the rows in
    // between.
    myDistribution_ = *item;
}

void MarketDistributionController::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // The call is sent only for button index 1 on this very alert, and only when an item has been
    // chosen.
    if (buttonIndex != 1 || &alert != distributionAlert_.get() || !myDistribution_) return;
    overlay_.show(view());
    // The overlay shown here is ended through overlay_.replied in requestDone.
    requests_.send(kAddToShop, {{"deal_id", marketNumber(myDistribution_->distri_id())}});
}

}  // namespace norvi

/*
 * Lists deals, goods, events, coupons or score goods, depending on type_, with each type's title,
 * menus, bar and server read taken from kKinds. The paged list goods_ calls loadNetData for each
 * page and turns replies into rows through readItems. Replies reach requestDone, which routes each
 * list read to applyList. applyList accepts the page and refills the filter bar's three menus from
 * the same reply. A menu choice sets filter fields and reloads the list, and the table's cells and
 * detail screens are chosen by each row's record class. type_ is read in viewDidLoad for title,
 * bar and menus, so it must be set before then.
 */
#include "deals/GoodsListController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/PlaceLocator.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "deals/EventCell.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "deals/ScoreGoodsCell.h"
#include "deals/YouhuiDetailController.h"
#include "home/SearchController.h"
#include "merchants/NearbyMapController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace norvi {

namespace {

using Menu = FilterBar::Menu;

// The list reads, one per list type; no act. A stored reply stands in when the transfer fails.
constexpr std::array kListCalls{ServerCall::read("tuan"), ServerCall::read("goods"), ServerCall::read("events"),
                                ServerCall::read("youhuis"), ServerCall::read("scores")};

// The record class a reply's items are read as; Deal and Score both read TuanGoods and differ only
// in the cell shown.
enum class RowKind { Deal, Event, Coupon, Score };

// What each list type shows.
struct ListKind {
    // Null only for the unknown kind, and used throughout as the test of a known type.
    const char* title;
    RowKind row;
    Menu firstMenu;
    Menu secondMenu;
    // The right bar's map and search: the nearby map's myType and the search form's searchType; -1: no bar.
    int mapType;
    int searchType;
};

// Indexed by type_, in the same order as kListCalls: 0 deals, 1 goods, 2 events, 3 coupons, 4
// score goods. Types 1 and 4 have no map or search bar.
constexpr std::array<ListKind, 5> kKinds{{
    {"团购列表", RowKind::Deal, Menu::Cates, Menu::Areas, 0, 0},
    {"商品列表", RowKind::Deal, Menu::Cates, Menu::OneLevel, -1, -1},
    {"活动列表", RowKind::Event, Menu::OneLevel, Menu::Areas, 1, 2},
    {"优惠券列表", RowKind::Coupon, Menu::Cates, Menu::Areas, 2, 3},
    {"积分商品列表", RowKind::Score, Menu::Cates, Menu::OneLevel, -1, -1},
}};

// An unknown type keeps no title, no bar buttons and reads no rows; its menus are those of the deals.
constexpr ListKind kUnknownKind{nullptr, RowKind::Deal, Menu::Cates, Menu::Areas, -1, -1};

// Negative or out-of-range types, for example 7, fall back to kUnknownKind.
const ListKind& kindOf(std::int32_t type) {
    return type >= 0 && type < static_cast<std::int32_t>(kKinds.size()) ? kKinds[static_cast<std::size_t>(type)]
                                                                        : kUnknownKind;
}

// The height of the keyword or location header.
constexpr double kHeaderHeight = 35;
// How far the header may scroll up out of view; see headerInset.
constexpr double kHeaderScroll = 40;

// The rows' whole metres from the server's float distance, cut toward zero; a distance beyond the 32-bit
// range (or no number at all) must not reach the conversion.
std::int32_t wholeMetres(float distance) {
    // NaN is checked first because every comparison with it is false, so clamp would let it
    // through to the conversion.
    if (std::isnan(distance)) return 0;
    // Clamped in double, which holds every 32-bit value exactly. For example, 3e9 becomes
    // 2147483647, and -12.7 then converts to -12.
    const double d = std::clamp<double>(distance, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(d);
}

std::string decimal(std::int32_t v) { return std::to_string(v); }

// %f gives six decimals, for example 31.5 as "31.500000". Even the largest float, 39 digits plus
// sign and decimals, fits the 64-byte buffer.
std::string coordinate(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// An unknown type yields no items whatever the reply holds. The records are read from "item" and
// moved into the CatalogueItem variant.
std::vector<CatalogueItem> readItems(const nlohmann::json& reply, RowKind kind, bool known) {
    std::vector<CatalogueItem> items;
    if (!known) return items;
    auto take = [&](auto records) {
        items.reserve(records.size());
        for (auto& r : records) items.emplace_back(std::move(r));
    };
    switch (kind) {
        case RowKind::Event:
            take(readList<HomeEvent>(reply, "item"));
            break;
        case RowKind::Coupon:
            take(readList<HomeYouhui>(reply, "item"));
            break;
        case RowKind::Deal:
        case RowKind::Score:
            take(readList<TuanGoods>(reply, "item"));
            break;
    }
    return items;
}

// The entry a menu row stands for; null when the row is outside the list.
template <typename Entry>
const Entry* entryAt(const std::vector<Entry>& entries, int row) {
    // The choose handlers rely on this null to ignore rows that no longer match the menus' lists.
    return row >= 0 && static_cast<std::size_t>(row) < entries.size() ? &entries[static_cast<std::size_t>(row)]
                                                                      : nullptr;
}

// The names a menu lists, one per entry.
template <typename Entry, typename NameOf>
std::vector<std::string> namesOf(const std::vector<Entry>& entries, NameOf nameOf) {
    // std::invoke lets the name come from a member function pointer as well as a callable.
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& e : entries) names.push_back(std::invoke(nameOf, e));
    return names;
}

// The sub-entries' names of each entry of a two-level menu.
template <typename Entry, typename SubsOf, typename NameOf>
std::vector<DropDownSmallCates> subNamesOf(const std::vector<Entry>& entries, SubsOf subsOf, NameOf nameOf) {
    // One name list per entry in entry order, so sub-list i belongs to menu row i.
    std::vector<DropDownSmallCates> lists;
    lists.reserve(entries.size());
    for (const auto& e : entries) lists.push_back(namesOf(std::invoke(subsOf, e), nameOf));
    return lists;
}

template <typename Cell>
std::shared_ptr<Cell> reusedCell(TableView& table, const char* reuseId) {
    // A missing cell, or one of another class under that id, is replaced by a new cell. Selection
    // highlighting is switched off on every cell returned.
    auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(reuseId));
    if (!cell) cell = std::make_shared<Cell>(TableViewCell::Style::Default, reuseId);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

}  // namespace

// The reader looks up the kind at each reply, so it uses the type set at that time.
GoodsListController::GoodsListController()
    : goods_([this](int page) { loadNetData(page); },
             [this](const nlohmann::json& reply) {
                 return readItems(reply, kindOf(type_).row, kindOf(type_).title != nullptr);
             }) {}

GoodsListController::~GoodsListController() = default;

void GoodsListController::loadView() {
    const Rect bounds = Screen::main().bounds();
    // The table starts below the filter bar and fills the rest of the root's height.
    auto root = std::make_shared<View>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    root->setBackgroundColor(Color::gray(0.93));
    myTableView_ = std::make_shared<TableView>(
        Rect(0, FilterBar::kHeight, bounds.width(), root->frame().height() - FilterBar::kHeight));
    root->addSubview(myTableView_);
    // Centred in the application frame.
    const Rect app = Screen::main().applicationFrame();
    // A 120-point square, hidden at first and handed to goods_ in viewDidLoad.
    emptyImg_ = std::make_shared<ImageView>(Rect((app.width() - 120) / 2, (app.height() - 120) / 2, 120, 120));
    emptyImg_->setImage(Image::named("youhui_empty.png"));
    emptyImg_->setHidden(true);
    root->addSubview(emptyImg_);
    setView(root);
}

void GoodsListController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    const ListKind& kind = kindOf(type_);
    // mapType is the bar's test; kKinds gives map and search types of -1 together.
    if (kind.mapType >= 0) buildRightBar();
    if (kind.title) navigationItem().setTitle(std::string(kind.title));

    // The HTTP delegate and the table's delegates are set before the first reload below.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    EdgeInsets insets = myTableView_->contentInset();
    // 30 points of room below the last row.
    insets.bottom = 30;
    myTableView_->setContentInset(insets);

    auto weak = weakSelf<GoodsListController>();
    // Weak capture, so the back button does not keep the screen alive.
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->backAction();
    }));

    // Buttons 0, 1 and 2 are the kind's two menus and the sort menu; showEntries and chosen
    // address them by these numbers.
    filterBar_ = std::make_shared<FilterBar>(std::vector<Menu>{kind.firstMenu, kind.secondMenu, Menu::Sort},
                                             weakSelf<FilterBarDelegate>());
    filterBar_->build(view(), static_cast<float>(Screen::main().applicationFrame().height() - 170));
    // A non-empty category name given to the screen titles button 0 before any reply.
    if (bigCateName_ && !bigCateName_->empty()) filterBar_->setButtonTitle(0, *bigCateName_);

    // The list is attached before reload, which calls loadNetData.
    goods_.attach(myTableView_, emptyImg_, PagedList::Paging::Pages);
    goods_.reload();
}

// The custom back item set in viewDidLoad replaces the system back button.
void GoodsListController::viewWillAppear(bool) { navigationItem().setHidesBackButton(true); }

// An 80 by 35 bar holding two 40-point buttons, the map at x 0 and search at x 40. Each button
// captures the screen weakly along with its member action.
void GoodsListController::buildRightBar() {
    auto bar = std::make_shared<View>(Rect(0, 0, 80, 35));
    auto weak = weakSelf<GoodsListController>();
    auto add = [&](double x, const char* picture, void (GoodsListController::*action)()) {
        auto button = std::make_shared<Button>(Rect(x, 0, 40, 35));
        button->setImage(Image::named(picture), ControlState::Normal);
        button->addTarget(
            [weak, action](Control&) {
                if (auto s = weak.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
        bar->addSubview(button);
    };
    add(0, "tuan_locate.png", &GoodsListController::mapAction);
    add(40, "tuan_search.png", &GoodsListController::searchAction);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(bar));
}

// Coordinates are always sent. A zero id or an absent text is left out of the request, so each
// filter is only sent when chosen.
void GoodsListController::loadNetData(int page) {
    const auto& app = GlobalVariables::sharedInstance();
    nlohmann::json args = nlohmann::json::object();
    if (noticeStr_) args["notice"] = *noticeStr_;
    args["m_latitude"] = coordinate(app.latitude());
    args["m_longitude"] = coordinate(app.longitude());
    // For events the chosen event category wins, for example cateTypeStr_ "5" sends cate_id "5"
    // whatever bigCateId_ holds. Other types send bigCateId_ when non-zero.
    if (type_ == 2 && cateTypeStr_) {
        args["cate_id"] = *cateTypeStr_;
    } else if (bigCateId_ != 0) {
        args["cate_id"] = decimal(bigCateId_);
    }
    if (smallCateId_ != 0) args["tid"] = decimal(smallCateId_);
    if (quanId_ != 0) args["qid"] = decimal(quanId_);
    if (orderTypeStr_) args["order_type"] = *orderTypeStr_;
    if (merchantId_ != 0) args["merchant_id"] = decimal(merchantId_);
    // For goods, the chosen brand is sent as bid.
    if (type_ == 1 && cateTypeStr_) args["bid"] = *cateTypeStr_;
    if (hasKeyword()) args["keyword"] = *keyword_;
    args["page"] = decimal(page);
    const bool known = kindOf(type_).title != nullptr;
    // kListCalls is only indexed for a known type, which is within 0 to 4.
    requests_.send(known ? kListCalls[static_cast<std::size_t>(type_)] : ServerCall::read(""), args);
}

void GoodsListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = GoodsListController;
    // Built once; each of the five list reads goes to applyList.
    static const ReplyRoutes<C> routes{{{kListCalls[0].ctl, "", &C::applyList},
                                        {kListCalls[1].ctl, "", &C::applyList},
                                        {kListCalls[2].ctl, "", &C::applyList},
                                        {kListCalls[3].ctl, "", &C::applyList},
                                        {kListCalls[4].ctl, "", &C::applyList}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    // Called after every reply, including a failure or a missing reply, so the list's loading
    // always ends.
    goods_.requestEnded();
}

void GoodsListController::applyList(const nlohmann::json& reply) {
    // A page the list rejects leaves the menus as they were.
    if (!goods_.acceptPage(reply)) return;
    takeFilters(reply);
    // After the first accepted reply, showEntries no longer retitles the buttons, so the buyer's
    // choices stay on them.
    isFirstLoad_ = false;
}

// Every menu list and the bar's entries are cleared first, so a reply without one of the lists
// leaves that menu empty rather than stale.
void GoodsListController::takeFilters(const nlohmann::json& reply) {
    allCateList_.clear();
    eventCateList_.clear();
    allQuanList_.clear();
    brandList_.clear();
    filterBar_->clearEntries();

    // Events get a one-level category menu; the other types get categories with sub-categories.
    if (type_ == 2) {
        eventCateList_ = readList<ListCate>(reply, "bcate_list");
        showEntries(Menu::OneLevel, 0, namesOf(eventCateList_, &ListCate::cate_name));
    } else {
        allCateList_ = readList<GoodsCates>(reply, "bcate_list");
        showEntries(Menu::Cates, 0, namesOf(allCateList_, &GoodsCates::cates_name),
                    subNamesOf(allCateList_, &GoodsCates::bcate_type, &TuanSmallCates::smallcates_name));
    }
    // Brand-listing types show brands on button 1; the others show areas with sub-areas.
    if (listsBrands()) {
        brandList_ = readList<ListCate>(reply, "brand_list");
        showEntries(Menu::OneLevel, 1, namesOf(brandList_, &ListCate::cate_name));
    } else {
        allQuanList_ = readList<QuanItems>(reply, "quan_list");
        showEntries(Menu::Areas, 1, namesOf(allQuanList_, &QuanItems::name),
                    subNamesOf(allQuanList_, &QuanItems::quan_sub, &QuanChildItems::name));
    }
    // The sort options always go on button 2.
    sortNameArray_ = readList<GoodsSorting>(reply, "navs");
    showEntries(Menu::Sort, 2, namesOf(sortNameArray_, &GoodsSorting::name));
}

void GoodsListController::showEntries(Menu menu, int button, std::vector<std::string> names,
                                      std::vector<DropDownSmallCates> subLists) {
    // Only on the first accepted reply, and only when the menu has entries, does the button take
    // its first entry's name.
    if (isFirstLoad_ && !names.empty()) filterBar_->setButtonTitle(button, names.front());
    filterBar_->setEntries(menu, std::move(names), std::move(subLists));
}

// Every choice retitles its button and reloads the list with the new filters.
void GoodsListController::chosen(int button, const std::string& title) {
    filterBar_->setButtonTitle(button, title);
    goods_.reload();
}

// The category menu sets the whole category filter: a choice that names no sub-category clears the one
// chosen before, so the list never mixes a new category with an old sub-category.
bool GoodsListController::chooseAtTableView1(int row) {
    if (const GoodsCates* cate = entryAt(allCateList_, row)) {
        bigCateId_ = cate->cates_id();
        smallCateId_ = 0;
        chosen(0, cate->cates_name());
    }
    return true;
}

bool GoodsListController::chooseAtTableView1AtTableView2(int row, int subRow) {
    const GoodsCates* cate = entryAt(allCateList_, row);
    const TuanSmallCates* sub = cate ? entryAt(cate->bcate_type(), subRow) : nullptr;
    if (!sub) return true;
    // Goods and score goods file their sub-categories as categories of their own.
    bigCateId_ = listsBrands() ? sub->smallcates_id() : cate->cates_id();
    smallCateId_ = listsBrands() ? 0 : sub->smallcates_id();
    // The first sub-row titles the button with the category's own name.
    chosen(0, subRow == 0 ? cate->cates_name() : sub->smallcates_name());
    return true;
}

bool GoodsListController::chooseAtTableView1_2(int row) {
    if (const QuanItems* area = entryAt(allQuanList_, row)) {
        // A top-level area replaces any sub-area chosen before, since both share quanId_.
        quanId_ = area->bigquan_id();
        chosen(1, area->name());
    }
    return true;
}

bool GoodsListController::chooseAtTableView1_2AtTableView2_2(int row, int subRow) {
    const QuanItems* area = entryAt(allQuanList_, row);
    const QuanChildItems* sub = area ? entryAt(area->quan_sub(), subRow) : nullptr;
    if (!sub) return true;
    // The sub-area's id replaces the area's, so only one qid is ever sent.
    quanId_ = sub->smallquan_id();
    chosen(1, subRow == 0 ? area->name() : sub->name());
    return true;
}

bool GoodsListController::chooseAtTableView1_3(int row) {
    if (const GoodsSorting* option = entryAt(sortNameArray_, row)) {
        // The sort code is sent as order_type.
        orderTypeStr_ = option->code();
        chosen(2, option->name());
    }
    return true;
}

bool GoodsListController::chooseAtTableView1_4(int row) {
    const bool events = type_ == 2;
    // Events take this menu's entry from the event categories on button 0; other types take it
    // from the brands on button 1.
    const ListCate* entry = entryAt(events ? eventCateList_ : brandList_, row);
    if (!entry) return true;
    // The event category is the events' whole category filter.
    if (events) smallCateId_ = 0;
    // Stored as text; loadNetData sends it as cate_id for events and as bid for goods.
    cateTypeStr_ = decimal(entry->cate_id());
    chosen(events ? 0 : 1, entry->cate_name());
    return true;
}

void GoodsListController::backAction() {
    // A back tap first closes an open menu; only when none is open does it leave the screen.
    if (filterBar_ && filterBar_->closeFirstOpenMenu()) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GoodsListController::mapAction() {
    const int mapType = kindOf(type_).mapType;
    // Types without a map button do nothing here.
    if (mapType < 0) return;
    auto map = std::make_shared<NearbyMapController>();
    map->setMyType(mapType);
    if (auto nav = navigationController()) nav->pushViewController(map, true);
}

void GoodsListController::searchAction() {
    const int searchType = kindOf(type_).searchType;
    if (searchType < 0) return;
    auto search = std::make_shared<SearchController>();
    search->setSearchType(searchType);
    if (auto nav = navigationController()) nav->pushViewController(search, true);
}

int GoodsListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(goods_.rowCount()); }

// Events and coupons pick their cell by record class. The remaining rows use the score cell for
// type 4 and the deal cell otherwise. A row with no record still returns an unfilled cell.
std::shared_ptr<TableViewCell> GoodsListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    const CatalogueItem* item = goods_.row(ip.row);
    if (const auto* event = item ? std::get_if<HomeEvent>(item) : nullptr) {
        auto cell = reusedCell<EventCell>(table, "EventCell");
        cell->setCellContent(*event);
        return cell;
    }
    if (const auto* coupon = item ? std::get_if<HomeYouhui>(item) : nullptr) {
        auto cell = reusedCell<HomeYouhuiCell>(table, "HomeYouhuiCell");
        // The server's float distance is cut to whole metres.
        cell->setCellContent(*coupon, wholeMetres(coupon->distance()));
        return cell;
    }
    const auto* goods = item ? std::get_if<TuanGoods>(item) : nullptr;
    if (type_ == 4) {
        auto cell = reusedCell<ScoreGoodsCell>(table, "ScoreGoodsCell");
        if (goods) cell->setCellContent(*goods);
        return cell;
    }
    auto cell = reusedCell<HomeTuanCell>(table, "HomeTuanCell");
    if (goods) cell->setCellContent(*goods, wholeMetres(goods->distance()));
    return cell;
}

std::optional<double> GoodsListController::heightForHeaderInSection(TableView&, int) {
    // The header shows whenever a keyword is set, even an empty one, or for deals.
    if (keyword_ || type_ == 0) return kHeaderHeight;
    return 0.0;
}

std::string GoodsListController::headerText() const {
    // An empty keyword falls back to the location text.
    if (hasKeyword()) return "当前搜索：" + *keyword_;
    return PlaceLocator::headerText(GlobalVariables::sharedInstance().locateName());
}

std::shared_ptr<View> GoodsListController::viewForHeaderInSection(TableView& table, int) {
    if (!keyword_ && type_ != 0) return nullptr;
    auto header = std::make_shared<View>(Rect(0, 0, table.frame().width(), kHeaderHeight));
    header->setBackgroundColor(Color::gray(0.93));
    auto label = std::make_shared<Label>(Rect(10, 0, table.frame().width() - 20, kHeaderHeight));
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::gray(0.4));
    label->setText(headerText());
    header->addSubview(label);
    return header;
}

void GoodsListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const CatalogueItem* item = goods_.row(ip.row);
    auto nav = navigationController();
    if (!item || !nav) return;
    if (const auto* event = std::get_if<HomeEvent>(item)) {
        auto detail = std::make_shared<EventDetailController>();
        detail->setEvent_id(textIntValue(event->eventId()));
        // The event's id arrives as text and is converted to a number for the detail.
        nav->pushViewController(detail, true);
    } else if (const auto* coupon = std::get_if<HomeYouhui>(item)) {
        auto detail = std::make_shared<YouhuiDetailController>();
        detail->setYouhuiId(coupon->youhuiId());
        nav->pushViewController(detail, true);
    } else if (const auto* goods = std::get_if<TuanGoods>(item)) {
        auto detail = std::make_shared<GoodsDetailController>();
        // Goods pass their id as text together with this list's type.
        detail->setGoodId(decimal(goods->goods_id()));
        detail->setType(type_);
        nav->pushViewController(detail, true);
    }
}

double GoodsListController::headerInset(double offsetY, double currentInset) {
    // A pull-down (negative offset) keeps the current inset. Otherwise the top inset is minus the
    // offset, capped at 40: an offset of 25 gives -25, and 100 gives -40.
    if (offsetY < 0) return currentInset;
    return -std::min(offsetY, kHeaderScroll);
}

void GoodsListController::scrollViewDidScroll(ScrollView& scrollView) {
    // With a keyword shown, the header stays fixed.
    if (hasKeyword()) return;
    EdgeInsets insets = scrollView.contentInset();
    insets.top = headerInset(scrollView.contentOffset().y, insets.top);
    scrollView.setContentInset(insets);
}

}  // namespace norvi

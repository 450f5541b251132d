/*
 * Lists the current city's merchants a page at a time and lets the user narrow them with three
 * filter menus. loadNetData sends a "stores" read with the city, the stored position, the page and
 * whichever filters are set. requestDone routes the reply to applyStores, which refreshes the
 * menus and passes the page to merchants_ to show. Every filter choice sets its id and calls
 * setupRefresh, which reloads through merchants_. A PlaceLocator runs alongside the requests, and
 * the place it finds rewrites the header line. loadView must run before viewDidLoad, and
 * viewDidLoad must create locator_ before the first load, because loadNetData starts it without a
 * check.
 */
#include "merchants/MerchantListController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "home/SearchController.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantListCell.h"
#include "merchants/NearbyMapController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

namespace {

// One page of the city's merchants with the filter entries; no act.
constexpr auto kStores = ServerCall::read("stores");

// Cells are dequeued and created under this one id, so each cell made here can be reused for later
// rows.
constexpr const char* kMerchantCellId = "MerchantListCellIdentifier ";
constexpr double kBarButtonSide = 26;
// Button indices in the filter bar, in the order the menus are given to it in viewDidLoad: Cates,
// Areas, Sort.
constexpr int kCatesButton = 0;
constexpr int kAreasButton = 1;
constexpr int kSortButton = 2;

// Ids and page numbers go to the server as decimal strings, so 12 becomes "12".
std::string decimalText(std::int32_t v) { return std::to_string(v); }

// Positions go out as "%f" of the stored float.
std::string coordinateText(float v) {
    // Six decimals are always printed, so 31.5f goes out as "31.500000". Even the largest float in
    // "%f" form fits in 64 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// Returns null for any row outside the list, including a negative one, so a stale menu row picks
// nothing. With 3 entries, row 3 and row -1 both give null.
template <typename T>
const T* entryAt(const std::vector<T>& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.size() ? &list[static_cast<std::size_t>(row)] : nullptr;
}

// A square picture button wrapped as a bar item; the action is moved into the touch handler and
// runs on each tap.
std::shared_ptr<BarButtonItem> barButton(const std::string& picture, std::function<void()> action) {
    auto button = std::make_shared<Button>(Rect(0, 0, kBarButtonSide, kBarButtonSide));
    button->setImage(Image::named(picture), ControlState::Normal);
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
    return BarButtonItem::withCustomView(button);
}

}  // namespace

// The loader lambda lets merchants_ ask for any page through loadNetData, and the parser reads the
// page's rows from the reply's "item" list.
MerchantListController::MerchantListController()
    : merchants_([this](int page) { loadNetData(page); },
                 [](const nlohmann::json& reply) { return readList<MerchantList>(reply, "item"); }) {}

// locator_ exists only after viewDidLoad, so a screen that was never loaded has nothing to leave.
MerchantListController::~MerchantListController() {
    if (locator_) locator_->leave();
}

void MerchantListController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    const double top = FilterBar::kHeight;
    // The table starts below the filter bar, and its height is the screen height minus 64 minus
    // that same offset.
    myTableView_ = std::make_shared<TableView>(Rect(0, top, bounds.width(), bounds.height() - 64 - top));
    root->addSubview(myTableView_);
    // A 120-point square centred horizontally, 160 points down. It starts hidden and is handed to
    // merchants_ in viewDidLoad.
    emptyImg_ = std::make_shared<ImageView>(Rect((bounds.width() - 120) / 2, 160, 120, 120));
    emptyImg_->setImage(Image::named("youhui_empty.png"));
    emptyImg_->setHidden(true);
    root->addSubview(emptyImg_);
    setView(root);
}

void MerchantListController::viewDidLoad() {
    // All delegates are weak, so the request queue and the table do not keep the screen alive.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The extra bottom inset is applied only here, so openers must set isEdgeInset_ before the
    // view loads.
    if (isEdgeInset_) {
        EdgeInsets inset = myTableView_->contentInset();
        inset.bottom = 30;
        myTableView_->setContentInset(inset);
    }

    std::weak_ptr<MerchantListController> weak = weakSelf<MerchantListController>();
    // The right button opens search and the left one opens the map; both capture the screen
    // weakly, and a tap after it is gone does nothing.
    navigationItem().setRightBarButtonItem(barButton("tuan_search.png", [weak] {
        if (auto self = weak.lock()) self->menuBarBtnAction(true);
    }));
    // The map button stands where the back button would.
    navigationItem().setHidesBackButton(true);
    navigationItem().setLeftBarButtonItem(barButton("tuan_locate.png", [weak] {
        if (auto self = weak.lock()) self->menuBarBtnAction(false);
    }));

    // A search list keeps its header: places found while it shows are not taken.
    locator_ = std::make_shared<PlaceLocator>(weakSelf<PlaceLocatorDelegate>());
    locator_->setTakesPlaces(!keyWordStr_.has_value());

    const double W = Screen::main().bounds().width();
    // One button, as wide as the header, reused in every header that viewForHeaderInSection
    // builds. A left image inset of W - 35 pushes its picture to the right end.
    locateButton_ = std::make_shared<Button>(Rect(0, 0, W, kHeaderHeight));
    locateButton_->setBackgroundColor(Color::clear());
    locateButton_->setImage(Image::named("gengxin.png"), ControlState::Normal);
    locateButton_->setImageEdgeInsets(EdgeInsets{0, W - 35, 0, 0});
    locateButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->locateAgain();
        },
        ControlEvent::TouchUpInside);

    filterBar_ = std::make_shared<FilterBar>(
        std::vector<FilterBar::Menu>{FilterBar::Menu::Cates, FilterBar::Menu::Areas, FilterBar::Menu::Sort},
        weakSelf<FilterBarDelegate>());
    // The menus may drop down as far as the application frame's height minus 200.
    filterBar_->build(view(), static_cast<float>(Screen::main().applicationFrame().height() - 200));
    // A category name given by the opener shows on the category button from the start. An empty
    // name leaves the button as it is.
    if (bigCateName_ && !bigCateName_->empty()) filterBar_->setButtonTitle(kCatesButton, *bigCateName_);

    // setupRefresh has to come after locator_ is created, because the load it triggers calls
    // locator_->start().
    merchants_.attach(myTableView_, emptyImg_, PagedList::Paging::Pages);
    setupRefresh();
}

void MerchantListController::viewWillAppear(bool) {
    auto& app = GlobalVariables::sharedInstance();
    // The flag is cleared before reloading, so one city change causes one reload, and only the
    // first appearance after the change reloads.
    if (app.isCityChanged2()) {
        app.setIsCityChanged2(false);
        setupRefresh();
    }
    navigationItem().setTitle("商家 - " + app.getCurCityName());
    // Each appearance gives locating a fresh kLocateSeconds.
    locator_->startFor(kLocateSeconds);
}

void MerchantListController::viewWillDisappear(bool) {
    if (locator_) locator_->leave();
}

void MerchantListController::setupRefresh() { merchants_.reload(); }

// Any filter still at 0 or unset is left out of the arguments. For example, cateId_ 0 with
// cata_type_id_ 5 sends "tid" but no "cate_id". A missing or empty keyword is never sent.
void MerchantListController::loadNetData(int page) {
    locator_->start();
    const auto& app = GlobalVariables::sharedInstance();
    nlohmann::json args = {
        {"city_id", decimalText(app.curCityID())},
        {"m_latitude", coordinateText(app.latitude())},
        {"m_longitude", coordinateText(app.longitude())},
        {"page", decimalText(page)},
    };
    if (quanId_ != 0) args["qid"] = decimalText(quanId_);
    if (cateId_ != 0) args["cate_id"] = decimalText(cateId_);
    if (cata_type_id_ != 0) args["tid"] = decimalText(cata_type_id_);
    if (orderTypeStr_) args["order_type"] = *orderTypeStr_;
    if (hasKeyword()) args["keyword"] = GlobalVariables::toValue(keyWordStr_);
    requests_.send(kStores, args);
}

// The routes table is built once and shared across calls. merchants_.requestEnded runs whatever
// the reply held, so the list's loading state always ends. Locating then stops
// kLocateAfterReplySeconds later.
void MerchantListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MerchantListController> routes{
        {{kStores.ctl, kStores.act, &MerchantListController::applyStores}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    merchants_.requestEnded();
    locator_->scheduleStop(kLocateAfterReplySeconds);
}

// Filter entries are replaced on every reply, but the buttons get titles from the first entries
// only on the first reply. Later replies therefore keep the titles the user chose.
void MerchantListController::applyStores(const nlohmann::json& reply) {
    takeFilters(reply);
    if (isFirstLoad_) {
        isFirstLoad_ = false;
        if (!cates_.empty()) filterBar_->setButtonTitle(kCatesButton, cates_.front().cates_name());
        if (!quans_.empty()) filterBar_->setButtonTitle(kAreasButton, quans_.front().name());
        if (!sorts_.empty()) filterBar_->setButtonTitle(kSortButton, sorts_.front().name());
    }
    merchants_.acceptPage(reply);
}

// Titles and sub-lists are built at the same index as cates_ and quans_, so menu row i is list
// entry i. The choose methods depend on this order.
void MerchantListController::takeFilters(const nlohmann::json& reply) {
    cates_ = readList<GoodsCates>(reply, "bcate_list");
    quans_ = readList<QuanItems>(reply, "quan_list");
    sorts_ = readList<GoodsSorting>(reply, "navs");

    std::vector<std::string> titles;
    std::vector<DropDownSmallCates> subLists;
    for (const auto& cate : cates_) {
        titles.push_back(cate.cates_name());
        auto& sub = subLists.emplace_back();
        for (const auto& small : cate.bcate_type()) sub.push_back(small.smallcates_name());
    }
    filterBar_->setEntries(FilterBar::Menu::Cates, std::move(titles), std::move(subLists));

    // The vectors were moved away, so they are cleared to be reused empty.
    titles.clear();
    subLists.clear();
    for (const auto& quan : quans_) {
        titles.push_back(quan.name());
        auto& sub = subLists.emplace_back();
        for (const auto& child : quan.quan_sub()) sub.push_back(child.name());
    }
    filterBar_->setEntries(FilterBar::Menu::Areas, std::move(titles), std::move(subLists));

    titles.clear();
    for (const auto& sort : sorts_) titles.push_back(sort.name());
    filterBar_->setEntries(FilterBar::Menu::Sort, std::move(titles));
}

// An out-of-range row changes nothing and returns false.
bool MerchantListController::chooseAtTableView1(int row) {
    const GoodsCates* cate = entryAt(cates_, row);
    if (!cate) return false;
    // A category chosen directly replaces the whole category filter: an earlier sub-category would narrow the
    // list to a sub-category of another category.
    cateId_ = cate->cates_id();
    cata_type_id_ = 0;
    return chosen(kCatesButton, cate->cates_name());
}

// Both ids are set, so they are sent together as "cate_id" and "tid". Sub-row 0 titles the button
// with the category's own name, and any other sub-row uses the sub-category's name.
bool MerchantListController::chooseAtTableView1AtTableView2(int row, int subRow) {
    const GoodsCates* cate = entryAt(cates_, row);
    const TuanSmallCates* small = cate ? entryAt(cate->bcate_type(), subRow) : nullptr;
    if (!small) return false;
    cateId_ = cate->cates_id();
    cata_type_id_ = small->smallcates_id();
    return chosen(kCatesButton, subRow == 0 ? cate->cates_name() : small->smallcates_name());
}

// Areas and sub-areas share quanId_, so the latest choice is the only "qid" sent.
bool MerchantListController::chooseAtTableView1_2(int row) {
    const QuanItems* quan = entryAt(quans_, row);
    if (!quan) return false;
    quanId_ = quan->bigquan_id();
    return chosen(kAreasButton, quan->name());
}

bool MerchantListController::chooseAtTableView1_2AtTableView2_2(int row, int subRow) {
    const QuanItems* quan = entryAt(quans_, row);
    const QuanChildItems* child = quan ? entryAt(quan->quan_sub(), subRow) : nullptr;
    if (!child) return false;
    // The sub-area's own id replaces the area's. Sub-row 0 again shows the parent's name.
    quanId_ = child->smallquan_id();
    return chosen(kAreasButton, subRow == 0 ? quan->name() : child->name());
}

bool MerchantListController::chooseAtTableView1_3(int row) {
    const GoodsSorting* sort = entryAt(sorts_, row);
    if (!sort) return false;
    // The sort entry's code goes out as "order_type" on the next load.
    orderTypeStr_ = sort->code();
    return chosen(kSortButton, sort->name());
}

// Always returns true: the title is set first, and then the list reloads with the new filter.
bool MerchantListController::chosen(int button, const std::string& title) {
    filterBar_->setButtonTitle(button, title);
    setupRefresh();
    return true;
}

// The header shows the locating text until placeLocated writes the place. If no header exists yet,
// only locating restarts.
void MerchantListController::locateAgain() {
    locator_->startFor(kLocateSeconds);
    if (auto label = headerLabel_.lock()) label->setText(std::string(PlaceLocator::kLocatingText));
}

// The city name is stored globally before the header is rewritten. headerLabel_ is weak, so a
// header that is no longer shown is skipped.
void MerchantListController::placeLocated(const AddressComponent& place) {
    GlobalVariables::sharedInstance().setLocateCityName2(place.city);
    if (auto label = headerLabel_.lock()) label->setText(headerText());
}

// A non-empty search keyword takes priority over the located place.
std::string MerchantListController::headerText() const {
    if (hasKeyword()) return "当前搜索：" + *keyWordStr_;
    return PlaceLocator::headerText(GlobalVariables::sharedInstance().locateName());
}

// true comes from the right (search) button and false from the left (map) button. Without a
// navigation controller, neither does anything.
void MerchantListController::menuBarBtnAction(bool searchButton) {
    auto nav = navigationController();
    if (!nav) return;
    if (searchButton) {
        auto search = std::make_shared<SearchController>();
        search->setSearchType(1);
        nav->pushViewController(search, true);
    } else {
        auto map = std::make_shared<NearbyMapController>();
        map->setMyType(3);
        nav->pushViewController(map, true);
    }
}

int MerchantListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(merchants_.rowCount()); }

// The content is set only when merchants_ has the row, so a row outside the loaded data keeps
// whatever the reused cell showed before.
std::shared_ptr<TableViewCell> MerchantListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<MerchantListCell>(table.dequeueReusableCellWithIdentifier(kMerchantCellId));
    if (!cell) {
        cell = std::make_shared<MerchantListCell>(TableViewCell::Style::Default, kMerchantCellId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    if (const MerchantList* merchant = merchants_.row(ip.row)) cell->setCellContent(*merchant);
    return cell;
}

std::optional<double> MerchantListController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return MerchantListCell::kRowHeight;
}

// A new header view is built on each call. headerLabel_ then points at its label, which later
// place updates rewrite.
std::shared_ptr<View> MerchantListController::viewForHeaderInSection(TableView&, int) {
    const double W = Screen::main().bounds().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, kHeaderHeight));
    header->setBackgroundColor(Color::gray(0.93));
    auto label = std::make_shared<Label>(Rect(10, 0, W - 45, kHeaderHeight));
    label->setFont(Theme::listFont());
    label->setTextColor(Theme::detailGrey());
    label->setText(headerText());
    header->addSubview(label);
    header->addSubview(locateButton_);
    headerLabel_ = label;
    return header;
}

// Nothing happens for a row merchants_ does not have, or without a navigation controller.
void MerchantListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const MerchantList* merchant = merchants_.row(ip.row);
    auto nav = navigationController();
    if (!merchant || !nav) return;
    auto detail = std::make_shared<MerchantDetailsController>();
    detail->setMerchantId(merchant->merchantId());
    nav->pushViewController(detail, true);
}

void MerchantListController::scrollViewDidScroll(ScrollView& scrollView) {
    // Without a search the header slides away with the list instead of staying pinned.
    if (hasKeyword() || &scrollView != myTableView_.get()) return;
    // The header's inset follows the offset until it is fully hidden. y 20 sets top to -20, y 50
    // caps it at -35, and a negative offset from pulling down leaves the inset alone.
    const double y = scrollView.contentOffset().y;
    if (y < 0) return;
    EdgeInsets inset = scrollView.contentInset();
    inset.top = y >= kHeaderHeight ? -kHeaderHeight : -y;
    scrollView.setContentInset(inset);
}

}  // namespace norvi

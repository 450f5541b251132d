/*
 * Builds the thirteen home-page sections on one SectionTable and gives each one its behaviour:
 * whether it shows, its row count and heights, how its cells are made and filled, and what a tap
 * opens. Every section reads the shared HomeState and reaches the page only through a weak
 * HomeHost, which it asks to open a screen or follow an Advs link; once the host is gone, taps do
 * nothing. Taps inside cells arrive as delegate calls that carry an item's decimal position, and
 * itemAt turns that position back into an item of the current list. The order of the add calls in
 * the constructor sets each section's index.
 */
#include "home/HomeSections.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeAdvertArea.h"
#include "home/HomeCatesCell.h"
#include "home/HomeEvent.h"
#include "home/HomeEventCell.h"
#include "home/HomeHost.h"
#include "home/HomeMerchantCell.h"
#include "home/HomeMyTuanCell.h"
#include "home/HomeMyYouhuiCell.h"
#include "home/HomeSectionViews.h"
#include "home/HomeState.h"
#include "home/HomeSupplier.h"
#include "home/HomeYhNotice.h"
#include "home/HomeYhNoticeCell.h"
#include "home/HomeYouhui.h"
#include "home/HomeZtCell.h"
#include "home/MyWebViewController2.h"
#include "home/TuanGoods.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

// The one shared app object; the web list pages read the configured domain, the session and the
// current city from it.
GlobalVariables& norviApp() { return GlobalVariables::sharedInstance(); }

// Heights below use the current screen width at each call, not the width given to the HomeSections
// constructor.
double screenWidth() { return Screen::main().bounds().width(); }

// Rows needed at two tiles a row: 0 items give 0 rows, 4 give 2, and 5 give 3, the last one half
// full.
int halfRoundedUp(std::size_t count) { return static_cast<int>((count + 1) / 2); }

// The item a row reports by its decimal position text, or nothing for a text that is no position or one
// outside the list (the list may have been replaced since the row was filled).
template <typename T>
const T* itemAt(const std::vector<std::shared_ptr<T>>& list, const std::string& text) {
    std::size_t index = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, index);
    // from_chars reads unsigned digits only. So "2" in a three-item list gives item 2, while "3",
    // "-1", "2a" and the empty text give nothing; ptr != end rejects any trailing characters.
    if (text.empty() || ec != std::errc() || ptr != end || index >= list.size()) return nullptr;
    return list[index].get();
}

// The goods detail of a deal (type 0) or of goods (type 1).
std::shared_ptr<ViewController> goodsDetail(std::int32_t goodsId, std::int32_t type) {
    auto detail = std::make_shared<GoodsDetailController>();
    // The controller takes the id as decimal text.
    detail->setGoodId(std::to_string(goodsId));
    detail->setType(type);
    return detail;
}

// A list page of the site for the current city, in the web view.
std::shared_ptr<ViewController> cityWebList(const char* path, const std::string& title) {
    GlobalVariables& app = norviApp();
    // A missing setting or session gives the empty text, so the URL is still built, with that part
    // empty.
    const std::string domain = app.configText("domain").value_or("");
    const std::string session = app.session_id().value_or("");
    char url[1024];
    // path is the format string: its %s, %d and %s take the domain, the city id and the session,
    // in that order; snprintf keeps the result within the 1024-byte buffer.
    std::snprintf(url, sizeof url, path, domain.c_str(), static_cast<int>(app.curCityID()), session.c_str());
    auto web = std::make_shared<MyWebViewController2>();
    web->setUrl(url);
    web->setTitleStr(title);
    return web;
}

// The type is passed through unchanged; the view-all rows of the events and the coupons use 2 and
// 3.
std::shared_ptr<ViewController> goodsList(std::int32_t type) {
    auto list = std::make_shared<GoodsListController>();
    list->setType(type);
    return list;
}

// What every home section shares: the page's state it reads, its header (40 points while it has one), the
// optional 10-point spacer below it, and cells without a selection highlight.
class HomeSection : public StateSection<HomeState, HomeHost> {
public:
    // spacedBelow is false unless given; of the sections built here, only the category grid, the
    // coming deals, the topic block and the merchants pass true.
    HomeSection(std::shared_ptr<const HomeState> state, std::weak_ptr<HomeHost> host, std::shared_ptr<View> head,
                bool spacedBelow = false)
        : StateSection(std::move(state), std::move(host), std::move(head)), spacedBelow_(spacedBelow) {}

    // Makes a new clear spacer each time it is asked for; its height has to match the 10 that
    // footerHeight reports.
    std::shared_ptr<View> footerView() override {
        if (!spacedBelow_) return nullptr;
        auto spacer = std::make_shared<View>(Rect(0, 0, screenWidth(), 10));
        spacer->setBackgroundColor(Color::clear());
        return spacer;
    }
    double footerHeight() override { return spacedBelow_ ? 10 : 0; }
    // The reuse id is built from the section's index(), so sections at different indexes never
    // share reuse ids for their cells.
    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(index()); }

protected:
    // Both helpers go through the weak host; once the page is gone, a tap opens nothing.
    void open(const std::shared_ptr<ViewController>& screen) const {
        if (auto h = host()) h->openScreen(screen);
    }
    void select(const Advs& link) const {
        if (auto h = host()) h->didSelect(link);
    }

private:
    bool spacedBelow_;
};

// 0: the advert picture or carousel, as tall as the area measured. It hears of the area's pictures (the
// area is measured again) and of taps on the carousel.
class AdvertSection : public HomeSection, public LoomImageViewDelegate, public CarouflowView3Delegate {
public:
    using HomeSection::HomeSection;
    // Whether the section shows and how tall its row is both come from the area's measured maximum
    // height, so the row appears once that height is not 0 and follows it when the area is
    // measured again.
    bool isShown() const override { return area().advMaxHeight() != 0; }
    double rowHeight(int) override { return area().advMaxHeight(); }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        // The area fills the cell itself, and only when takeFill() allows it.
        if (takeFill()) area().fillCell(cell);
    }
    // A single advert opens on a tap on its row; a carousel reports its own taps.
    void didSelectRow(int) override {
        // With several adverts, a tap on the row does nothing here; the carousel callback below
        // handles those taps.
        if (area().advsList().size() == 1) select(*area().advsList().front());
    }
    void carouflowView(CarouflowView3&, std::int64_t index) override {
        // advertAt gives nothing for an index it has no advert for, and then the tap is dropped.
        if (const Advs* link = area().advertAt(index)) select(*link);
    }
    void imageViewLoadedImage(LoomImageView& view) override {
        auto h = host();
        // A loaded picture can change the area's height; rows are reloaded only when imageLoaded
        // returns true, and never once the host is gone.
        if (h && area().imageLoaded(view, screenWidth())) h->reloadRows();
    }

private:
    // Requires state().advertArea to be set, since every method above goes through this
    // dereference.
    HomeAdvertArea& area() const { return *state().advertArea; }
};

// 1: the category grid, one row of four tiles or two rows from five tiles on.
class CatesSection : public HomeSection, public HomeCatesCellDelegate {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return !state().catesList.empty(); }
    // Each tile row is a quarter of the width: on a 375-point screen that is 187.5 with five or
    // more categories and 93.75 with fewer. The empty check keeps the hidden section at 0.
    double rowHeight(int) override {
        const auto& cates = state().catesList;
        if (cates.empty()) return 0;
        return cates.size() >= 5 ? 0.5 * screenWidth() : 0.25 * screenWidth();
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        // The cast comes first, so a cell of another type is left unchanged, and takeFill() is
        // asked only for a HomeCatesCell.
        if (auto* c = dynamic_cast<HomeCatesCell*>(&cell); c && takeFill()) c->setCellContent(state().catesList);
    }
    void catesOnClickAtion(const std::string& index) override {
        // The cell reports a tile by its position text; a stale or malformed position opens
        // nothing.
        if (const Advs* link = itemAt(state().catesList, index)) select(*link);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override { return ownCell<HomeCatesCell>(id); }
};

// 2: the coming deals in one sideways row; a tile opens its deal.
class YhNoticeSection : public HomeSection, public HomeYhNoticeCellDelegate {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return !state().yhNoticeArray.empty(); }
    // A third of the width times 0.85, which is 106.25 points on a 375-point screen.
    double rowHeight(int) override { return isShown() ? screenWidth() / 3 * 0.85 : 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        // Always row 0 of the list: HomeYhNoticeCell has three tiles, so only items 0 to 2 are
        // ever shown.
        if (auto* c = dynamic_cast<HomeYhNoticeCell*>(&cell); c && takeFill())
            c->setCellContent(state().yhNoticeArray, 0);
    }
    void goYhNoticeDetails(const std::string& index) override {
        // The coming deal opens as a deal (type 0) by its goodsId, the reply's "id".
        if (const HomeYhNotice* notice = itemAt(state().yhNoticeArray, index)) open(goodsDetail(notice->goodsId(), 0));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return ownCell<HomeYhNoticeCell>(id);
    }
};

// 3: the topic block, a page as tall as it reports; its links open through the router.
class ZtSection : public HomeSection, public HomeZtCellDelegate {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return !state().ztHtml.empty(); }
    // The state's myZtHeight, which stays 0 until a measurement is stored.
    double rowHeight(int) override { return isShown() ? state().myZtHeight : 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        // Set on every call, so the gray background is applied even when takeFill() withholds a
        // new fill.
        cell.setBackgroundColor(Color::gray(0.93));
        if (auto* c = dynamic_cast<HomeZtCell*>(&cell); c && takeFill())
            c->setCellContent(state().ztHtml, state().isWebViewDidFinishLoad);
    }
    void refreshTableView(const std::string& height) override {
        // The page reports its height as text; its float value is handed to the host.
        if (auto h = host()) h->topicMeasured(textFloatValue(height));
    }
    void goDetail(const std::string& typeText, const std::string& detailId) override {
        // A link built from the page's texts: the type, plus detailId used as both data_id and
        // cate_id, routed like any other Advs link.
        Advs link;
        link.setType(textIntValue(typeText));
        link.setData_id(textIntValue(detailId));
        link.setCate_id(textIntValue(detailId));
        select(link);
    }
    void goWebView(const std::string& url) override {
        // A plain URL from the page becomes a type-0 link with only its url set.
        Advs link;
        link.setType(0);
        link.setUrl(url);
        select(link);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override { return ownCell<HomeZtCell>(id); }
};

// 4: the recommended merchants in one sideways row; a tile opens its merchant.
class MerchantSection : public HomeSection, public HomeMerchantCellDelegate {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return !state().supplierList.empty(); }
    // The picture of a third-width tile, less 10, at the 0.60714 ratio, plus 40: about 109.8
    // points on a 375-point screen.
    double rowHeight(int) override { return isShown() ? (screenWidth() / 3 - 10) * 0.60714 + 40 : 0; }
    bool fillsOncePerReply() const override { return true; }
    // Always row 0, so the cell's tiles show the first items of the list.
    void fillCell(TableViewCell& cell, int) override {
        if (auto* c = dynamic_cast<HomeMerchantCell*>(&cell); c && takeFill())
            c->setCellContent(state().supplierList, 0);
    }
    void goMerchantDetails(const std::string& index) override {
        const HomeSupplier* supplier = itemAt(state().supplierList, index);
        if (!supplier) return;
        auto detail = std::make_shared<MerchantDetailsController>();
        // The merchant is opened by supplierId, which is the reply's "id".
        detail->setMerchantId(supplier->supplierId());
        open(detail);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return ownCell<HomeMerchantCell>(id);
    }
};

// 5: one row per event; the last one is taller. A tap opens the event.
class EventSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    int rowCount() const override { return static_cast<int>(state().eventList.size()); }
    double rowHeight(int row) override {
        // Three events give rows of 195, 195 and 205 points; an empty list gives no rows at all.
        const int count = rowCount();
        if (count == 0) return 0;
        return row == count - 1 ? 205 : 195;
    }
    void fillCell(TableViewCell& cell, int row) override {
        const auto& events = state().eventList;
        // The row is checked against the current list before use; the cell also receives the row
        // and the list's length.
        if (auto* c = dynamic_cast<HomeEventCell*>(&cell);
            c && row >= 0 && static_cast<std::size_t>(row) < events.size())
            c->setCellContent(events[static_cast<std::size_t>(row)], row, static_cast<std::int64_t>(events.size()));
    }
    // A row outside the list opens nothing.
    void didSelectRow(int row) override {
        const auto& events = state().eventList;
        if (row < 0 || static_cast<std::size_t>(row) >= events.size()) return;
        auto detail = std::make_shared<EventDetailController>();
        // The event's id is text in the record and is turned into an integer for the detail
        // screen.
        detail->setEvent_id(textIntValue(events[static_cast<std::size_t>(row)]->eventId()));
        open(detail);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return std::make_shared<HomeEventCell>(TableViewCell::Style::Default, id);
    }
};

// 7 and 9: deals or goods, two to a row; a tile opens its goods detail.
class TuanSection : public HomeSection, public HomeMyTuanCellDelegate {
public:
    // The fourth argument chooses the list (true gives goodsList, the deals; false gives
    // shopGoodsList, the goods), not a spacer, so these sections never have one.
    TuanSection(std::shared_ptr<const HomeState> state, std::weak_ptr<HomeHost> host, std::shared_ptr<View> head,
                bool deals)
        : HomeSection(std::move(state), std::move(host), std::move(head)), deals_(deals) {}
    int rowCount() const override { return halfRoundedUp(list().size()); }
    // Same formula as HomeTwoTilesCell::columnHeight: (187.5 - 10) x 0.60714 + 80, about 187.8
    // points on a 375-point screen.
    double rowHeight(int) override { return rowCount() > 0 ? (screenWidth() / 2 - 10) * 0.60714 + 80 : 0; }
    void fillCell(TableViewCell& cell, int row) override {
        // The cell is given "0" for the deals or "1" for the goods, the same texts that
        // goGoodsDetails tells apart; a negative row is clamped to 0.
        if (auto* c = dynamic_cast<HomeMyTuanCell*>(&cell))
            c->setCellContent(list(), static_cast<std::uint64_t>(std::max(0, row)), deals_ ? "0" : "1");
    }
    // The row names its list: "0" the deals, else the goods.
    void goGoodsDetails(const std::string& index, const std::string& typeStr) override {
        // Any text other than "0" selects the goods; each list opens its goods detail with the
        // matching type, 0 or 1.
        const bool deal = typeStr == "0";
        if (const TuanGoods* goods = itemAt(deal ? state().goodsList : state().shopGoodsList, index))
            open(goodsDetail(goods->goods_id(), deal ? 0 : 1));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override { return ownCell<HomeMyTuanCell>(id); }

private:
    const std::vector<std::shared_ptr<TuanGoods>>& list() const {
        // Read on every call, so a list replaced in the state is seen at once.
        return deals_ ? state().goodsList : state().shopGoodsList;
    }
    bool deals_;
};

// 11: coupons, two to a row; a tile opens its coupon.
class YouhuiSection : public HomeSection, public HomeMyYouhuiCellDelegate {
public:
    using HomeSection::HomeSection;
    int rowCount() const override { return halfRoundedUp(state().youhuiList.size()); }
    // Like the deals rows but with 74 below the picture instead of 80: about 181.8 points on a
    // 375-point screen.
    double rowHeight(int) override { return rowCount() > 0 ? (screenWidth() / 2 - 10) * 0.60714 + 74 : 0; }
    // No list text here, unlike the deals; a negative row is clamped to 0.
    void fillCell(TableViewCell& cell, int row) override {
        if (auto* c = dynamic_cast<HomeMyYouhuiCell*>(&cell))
            c->setCellContent(state().youhuiList, static_cast<std::uint64_t>(std::max(0, row)));
    }
    void goYouhuiDetails(const std::string& index) override {
        const HomeYouhui* youhui = itemAt(state().youhuiList, index);
        if (!youhui) return;
        auto detail = std::make_shared<YouhuiDetailController>();
        detail->setYouhuiId(youhui->youhuiId());
        open(detail);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return ownCell<HomeMyYouhuiCell>(id);
    }
};

// 6, 8, 10 and 12: the "查看全部…" row under a list that has items; a tap opens the whole list.
class ViewAllSection : public HomeSection {
public:
    using HasItems = bool (*)(const HomeState&);
    using Opener = std::shared_ptr<ViewController> (*)();
    // Takes the row view in place of a header, so the header is always nullptr. HasItems and
    // Opener are plain function pointers, so only capture-free lambdas can be passed.
    ViewAllSection(std::shared_ptr<const HomeState> state, std::weak_ptr<HomeHost> host, std::shared_ptr<View> row,
                   HasItems hasItems, Opener opener)
        : HomeSection(std::move(state), std::move(host), nullptr),
          row_(std::move(row)),
          hasItems_(hasItems),
          opener_(opener) {}
    // The view-all row shows only while its list has items.
    bool isShown() const override { return hasItems_(state()); }
    double rowHeight(int) override { return 50; }
    void fillCell(TableViewCell& cell, int) override {
        cell.setBackgroundColor(Color::clear());
        // row_ is a single view that moves into whichever cell shows it. It is detached and
        // re-added only when it sits somewhere else, so filling the same cell again leaves it in
        // place.
        if (row_->superview() != cell.contentView()) {
            row_->removeFromSuperview();
            cell.contentView()->addSubview(row_);
        }
    }
    // opener_ builds a new screen on every tap.
    void didSelectRow(int) override { open(opener_()); }

private:
    std::shared_ptr<View> row_;
    HasItems hasItems_;
    Opener opener_;
};

}  // namespace

// The width sizes only the shared headers and view-all rows; the sections compute their heights
// from the live screen width.
HomeSections::HomeSections(std::shared_ptr<const HomeState> state, std::weak_ptr<HomeHost> host, double width)
    : views_(std::make_shared<HomeSectionViews>(width)), table_(std::make_shared<SectionTable>()) {
    const auto& v = *views_;
    const auto& s = state;
    const auto& h = host;
    // The advert section is kept twice, as the picture delegate and as the carousel delegate: one
    // object behind two interfaces, added first so that it is section 0.
    auto advert = std::make_shared<AdvertSection>(s, h, nullptr);
    advertPictures_ = advert;
    advertTaps_ = advert;
    // The add order is the section index; changing it renumbers every later section along with its
    // reuse id.
    table_->add(advert);
    table_->add(std::make_shared<CatesSection>(s, h, nullptr, true));
    table_->add(std::make_shared<YhNoticeSection>(s, h, v.yhNoticeHeader(), true));
    table_->add(std::make_shared<ZtSection>(s, h, nullptr, true));
    table_->add(std::make_shared<MerchantSection>(s, h, v.merchantHeader(), true));
    table_->add(std::make_shared<EventSection>(s, h, v.eventHeader()));
    table_->add(std::make_shared<ViewAllSection>(
        s, h, v.allEvents(), [](const HomeState& st) { return !st.eventList.empty(); }, [] { return goodsList(2); }));
    table_->add(std::make_shared<TuanSection>(s, h, v.tuanHeader(), true));
    // The deals' and goods' view-all rows open the city's web list pages under the given titles.
    table_->add(std::make_shared<ViewAllSection>(
        s, h, v.allTuan(), [](const HomeState& st) { return !st.goodsList.empty(); },
        [] { return cityWebList("http://%s/html/%d/tuan/index.html?sess_id=%s", "团购列表"); }));
    table_->add(std::make_shared<TuanSection>(s, h, v.goodsHeader(), false));
    table_->add(std::make_shared<ViewAllSection>(
        s, h, v.allGoods(), [](const HomeState& st) { return !st.shopGoodsList.empty(); },
        [] { return cityWebList("http://%s/html/%d/shop/index.html?sess_id=%s", "商品列表"); }));
    table_->add(std::make_shared<YouhuiSection>(s, h, v.youhuiHeader()));
    table_->add(std::make_shared<ViewAllSection>(
        s, h, v.allYouhui(), [](const HomeState& st) { return !st.youhuiList.empty(); }, [] { return goodsList(3); }));
}

HomeSections::~HomeSections() = default;

}  // namespace norvi

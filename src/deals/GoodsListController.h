#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/GoodsCates.h"
#include "deals/GoodsSorting.h"
#include "deals/ListCate.h"
#include "deals/QuanItems.h"
#include "home/HomeEvent.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/FilterBar.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class TableView;

// One row of the catalogue list: a deal, goods or score good, an event, or a discount coupon.
using CatalogueItem = std::variant<TuanGoods, HomeEvent, HomeYouhui>;

// The paged list of deals (type 0), goods (1), events (2), discount coupons (3) and score goods (4). The
// fields are what openers set before showing it. Each reply brings a page of items and the filter menus'
// entries anew; a choice in a menu changes one filter and loads page 1 again.
class GoodsListController : public ViewController,
                            public HttpDelegate,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public FilterBarDelegate {
public:
    GoodsListController();
    ~GoodsListController() override;
    std::string className() const override { return "GoodsListController"; }

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::int32_t bigCateId() const { return bigCateId_; }
    void setBigCateId(std::int32_t v) { bigCateId_ = v; }
    const std::optional<std::string>& bigCateName() const { return bigCateName_; }
    void setBigCateName(std::optional<std::string> v) { bigCateName_ = std::move(v); }
    std::int32_t smallCateId() const { return smallCateId_; }
    void setSmallCateId(std::int32_t v) { smallCateId_ = v; }
    std::int32_t quanId() const { return quanId_; }
    void setQuanId(std::int32_t v) { quanId_ = v; }
    std::int32_t merchantId() const { return merchantId_; }
    void setMerchantId(std::int32_t v) { merchantId_ = v; }
    const std::optional<std::string>& keyword() const { return keyword_; }
    void setKeyword(std::optional<std::string> v) { keyword_ = std::move(v); }
    const std::optional<std::string>& noticeStr() const { return noticeStr_; }
    void setNoticeStr(std::optional<std::string> v) { noticeStr_ = std::move(v); }
    // Set by the sort menu (the option's code) and by the one-level menu (the event category's or brand's id).
    const std::optional<std::string>& orderTypeStr() const { return orderTypeStr_; }
    const std::optional<std::string>& cateTypeStr() const { return cateTypeStr_; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    const std::shared_ptr<FilterBar>& filterBar() const { return filterBar_; }
    const std::vector<CatalogueItem>& goodsList() const { return goods_.rows(); }
    const PagedList& pages() const { return goods_; }
    bool isFirstLoad() const { return isFirstLoad_; }

    // The table under a filter bar, and the empty-list picture.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyList(const nlohmann::json& reply);

    // The filter buttons, left to right, and back (closes the first open menu, else leaves the screen).
    void firstShowHideAction() { filterBar_->showHide(0); }
    void secondShowHideAction() { filterBar_->showHide(1); }
    void thirdShowHideAction() { filterBar_->showHide(2); }
    void backAction();
    // The right bar's buttons (deals, events, coupons).
    void mapAction();
    void searchAction();

    bool chooseAtTableView1(int row) override;
    bool chooseAtTableView1AtTableView2(int row, int subRow) override;
    bool chooseAtTableView1_2(int row) override;
    bool chooseAtTableView1_2AtTableView2_2(int row, int subRow) override;
    bool chooseAtTableView1_3(int row) override;
    bool chooseAtTableView1_4(int row) override;

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 90.0; }
    std::optional<double> heightForHeaderInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // The header's line: the search text, else the user's place.
    std::string headerText() const;
    // The table's top inset after a scroll to offsetY while the place header shows: it follows the offset
    // from 0 to 40 so the header scrolls away, and stays as it was above the top.
    static double headerInset(double offsetY, double currentInset);

private:
    bool hasKeyword() const { return keyword_ && !keyword_->empty(); }
    bool listsBrands() const { return type_ == 1 || type_ == 4; }
    void loadNetData(int page);
    // The filter menus' entries from a reply; on the first reply the buttons take the first entries' names.
    void takeFilters(const nlohmann::json& reply);
    // A menu's entries from a reply; on the first reply the menu's button takes the first entry's name.
    void showEntries(FilterBar::Menu menu, int button, std::vector<std::string> names,
                     std::vector<DropDownSmallCates> subLists = {});
    // A choice titles its button and loads page 1 again.
    void chosen(int button, const std::string& title);
    void buildRightBar();

    std::int32_t type_ = 0;
    std::int32_t bigCateId_ = 0;
    std::optional<std::string> bigCateName_;
    std::int32_t smallCateId_ = 0;
    std::int32_t quanId_ = 0;
    std::int32_t merchantId_ = 0;
    std::optional<std::string> keyword_;
    std::optional<std::string> noticeStr_;
    std::optional<std::string> orderTypeStr_;
    std::optional<std::string> cateTypeStr_;

    ScreenRequests requests_;
    PagedRows<CatalogueItem> goods_;
    bool isFirstLoad_ = true;
    std::vector<GoodsCates> allCateList_;
    std::vector<ListCate> eventCateList_;
    std::vector<QuanItems> allQuanList_;
    std::vector<ListCate> brandList_;
    std::vector<GoodsSorting> sortNameArray_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<FilterBar> filterBar_;
};

}  // namespace norvi

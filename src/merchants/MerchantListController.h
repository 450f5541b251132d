#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/PlaceLocator.h"
#include "core/ScreenRequests.h"
#include "deals/GoodsCates.h"
#include "deals/GoodsSorting.h"
#include "deals/QuanItems.h"
#include "merchants/MerchantList.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/FilterBar.h"
#include "widgets/PagedRows.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class TableView;

// The current city's merchants ({ctl "stores"}, cached), page by page, with three filter menus (category,
// business area, sort order), each merchant's distance and a header line that says where the user is or
// what was searched. The fields are what openers set before showing it.
class MerchantListController : public ViewController,
                               public HttpDelegate,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public FilterBarDelegate,
                               public PlaceLocatorDelegate {
public:
    static constexpr double kHeaderHeight = 35;
    // How long locating runs after the screen appears or the header asks again, and after a reply.
    static constexpr double kLocateSeconds = 15;
    static constexpr double kLocateAfterReplySeconds = 10;

    MerchantListController();
    ~MerchantListController() override;
    std::string className() const override { return "MerchantListController"; }

    std::int32_t cateId() const { return cateId_; }
    void setCateId(std::int32_t v) { cateId_ = v; }
    const std::optional<std::string>& bigCateName() const { return bigCateName_; }
    void setBigCateName(std::optional<std::string> v) { bigCateName_ = std::move(v); }
    std::int32_t cata_type_id() const { return cata_type_id_; }
    void setCata_type_id(std::int32_t v) { cata_type_id_ = v; }
    std::int32_t quanId() const { return quanId_; }
    void setQuanId(std::int32_t v) { quanId_ = v; }
    const std::optional<std::string>& keyWordStr() const { return keyWordStr_; }
    void setKeyWordStr(std::optional<std::string> v) { keyWordStr_ = std::move(v); }
    const std::optional<std::string>& orderTypeStr() const { return orderTypeStr_; }
    void setOrderTypeStr(std::optional<std::string> v) { orderTypeStr_ = std::move(v); }
    bool isEdgeInset() const { return isEdgeInset_; }
    void setIsEdgeInset(bool v) { isEdgeInset_ = v; }
    std::int32_t merchantId() const { return merchantId_; }
    void setMerchantId(std::int32_t v) { merchantId_ = v; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    const std::shared_ptr<FilterBar>& filterBar() const { return filterBar_; }
    const std::shared_ptr<Button>& locateButton() const { return locateButton_; }
    const PagedRows<MerchantList>& merchants() const { return merchants_; }
    const std::shared_ptr<PlaceLocator>& locator() const { return locator_; }
    // The header's text as the table would show it now.
    std::string headerText() const;

    // The table and the empty-list picture (what the screen's interface file holds), and the filter bar.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Reloads from page 1 with the filters as they stand.
    void setupRefresh();
    void loadNetData(int page);
    void locateAgain();
    void menuBarBtnAction(bool searchButton);

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyStores(const nlohmann::json& reply);

    bool chooseAtTableView1(int row) override;
    bool chooseAtTableView1AtTableView2(int row, int subRow) override;
    bool chooseAtTableView1_2(int row) override;
    bool chooseAtTableView1_2AtTableView2_2(int row, int subRow) override;
    bool chooseAtTableView1_3(int row) override;

    void placeLocated(const AddressComponent& place) override;

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForHeaderInSection(TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    bool hasKeyword() const { return keyWordStr_ && !keyWordStr_->empty(); }
    // Takes the filter entries of a reply (every reply brings them anew) and hands them to the menus.
    void takeFilters(const nlohmann::json& reply);
    // A choice made: its button shows the title and the list reloads from page 1.
    bool chosen(int button, const std::string& title);

    std::int32_t cateId_ = 0;
    std::optional<std::string> bigCateName_;
    std::int32_t cata_type_id_ = 0;
    std::int32_t quanId_ = 0;
    std::optional<std::string> keyWordStr_;
    std::optional<std::string> orderTypeStr_;
    bool isEdgeInset_ = false;
    std::int32_t merchantId_ = 0;

    ScreenRequests requests_;
    PagedRows<MerchantList> merchants_;
    std::vector<GoodsCates> cates_;
    std::vector<QuanItems> quans_;
    std::vector<GoodsSorting> sorts_;
    bool isFirstLoad_ = true;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<FilterBar> filterBar_;
    std::shared_ptr<Button> locateButton_;
    std::weak_ptr<Label> headerLabel_;
    std::shared_ptr<PlaceLocator> locator_;
};

}  // namespace norvi

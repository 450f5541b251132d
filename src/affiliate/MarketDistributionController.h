#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/MarketDistributionCell.h"
#include "affiliate/MyDistribution.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class Button;
class SectionTable;
class TableView;
class TextField;
class View;

// The affiliate centre's second tab, "市场": the operator's goods a member may resell, searched by keyword and
// paged; a row opens the goods detail, its "我要分销" takes the goods into the member's shop after a
// confirmation.
class MarketDistributionController : public ViewController,
                                     public HttpDelegate,
                                     public MarketDistributionCellDelegate,
                                     public AlertViewDelegate {
public:
    MarketDistributionController();
    ~MarketDistributionController() override;
    std::string className() const override { return "MarketDistributionController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void leftBtn(const std::string& rowStr) override;
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    void back();
    // "搜索": page 1 of the field's text.
    void searchAction();

    const PagedRows<MyDistribution>& goods() const { return goods_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<TextField>& searchTF() const { return searchTF_; }
    const std::shared_ptr<Button>& searchBtn() const { return searchBtn_; }
    // The search text of the last page 1 accepted, which later pages keep: the key of the rows shown.
    const std::string& searchKey() const { return searchKey_; }

private:
    void loadPage(int page);
    void applyList(const nlohmann::json& reply);
    void applyAdd(const nlohmann::json& reply);
    void buildSearchRow();

    ScreenRequests requests_;
    PagedRows<MyDistribution> goods_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<View> searchRow_;
    std::shared_ptr<TextField> searchTF_;
    std::shared_ptr<Button> searchBtn_;
    std::string searchKey_;
    // The text sent with the page 1 on its way.
    std::string sentKey_;
    std::shared_ptr<AlertView> distributionAlert_;
    std::optional<MyDistribution> myDistribution_;
    ActionOverlay overlay_;
};

}  // namespace norvi

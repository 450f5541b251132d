/*
 * Declares the lucky-draw list screen, which is at once its own view controller, request delegate,
 * table data source and table delegate, so one object sends page requests, receives replies and
 * feeds the table. Its rows live in a PagedRows<LuckDraw> that is built in the constructor and
 * attached to the table only in viewDidLoad. The accessors expose the views and the list
 * read-only.
 */
#pragma once

#include <memory>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/LuckDraw.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class Label;
class TableView;

// "我的抽奖": the signed-in member's lucky-draw entries ({ctl "uc_lottery"}, cached), page by page, under a
// disclaimer line. Replies act on the sign-in status. Nothing on it can be chosen or changed.
class LuckDrawListController : public ViewController,
                               public HttpDelegate,
                               public TableViewDataSource,
                               public TableViewDelegate {
public:
    // Used both for the header label's frame and for heightForHeaderInSection.
    static constexpr double kHeaderHeight = 40;
    static constexpr const char* kDisclaimer = "据苹果公司免责条款特此声明:该抽奖与苹果公司无关";

    LuckDrawListController();
    ~LuckDrawListController() override;
    std::string className() const override { return "LuckDrawListController"; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const PagedRows<LuckDraw>& luckDrawArray() const { return luckDrawArray_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Called by the paged list with the page to fetch; it sends the request and returns without
    // waiting.
    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    // Reached only through requestDone's route; a reply without entries empties the list.
    void applyDraws(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForHeaderInSection(TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int section) override;

private:
    // Owns the screen's requests and carries their replies to requestDone through the weak
    // delegate set in viewDidLoad.
    ScreenRequests requests_;
    // Declared after requests_, so it is built after it; its fetch callback reaches requests_
    // through loadNetData.
    PagedRows<LuckDraw> luckDrawArray_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<Label> titleLabel_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/MyCommentCell.h"
#include "widgets/PagedRows.h"

namespace norvi {

class GoodsComment;
class SectionTable;
class TableView;

// The signed-in member's own rated comments, page by page ({ctl "uc_review"}, cached), each with the merchant's
// reply when there is one. It asks page 1 each time it comes into view. A row opens the commented item's detail
// by the comment's kind; a thumbnail opens the photo browser over that comment's photos. The replies' sign-in
// status is not read.
class MyCommentListController : public ViewController, public HttpDelegate, public MyCommentCellDelegate {
public:
    MyCommentListController();
    ~MyCommentListController() override;
    std::string className() const override { return "MyCommentListController"; }

    const std::vector<std::shared_ptr<GoodsComment>>& comments() const { return comments_.rows(); }
    const PagedList& pages() const { return comments_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void clickImage(const std::string& rowText, const std::string& indexText) override;
    // A row's tap: the commented item's detail.
    void openItem(int row);

private:
    void applyComments(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<std::shared_ptr<GoodsComment>> comments_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> tableView_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/CommentList.h"
#include "social/CommentListCellDelegate.h"
#include "widgets/PagedRows.h"

namespace norvi {

class Button;
class GoodsComment;
class HeadView;
class SectionTable;
class TableView;
class View;

// The paged list of the rated comments on one item ({ctl "dp", act "index"}, cached), under the rating summary
// of the last reply that brought comments. Openers set the item's id and kind before showing it; the list asks
// page 1 each time it comes into view, so it shows what the composer or the sign-in screen changed. The
// replies' sign-in status and `status` are not read. "我要点评" shows while the server allows comments
// (`allow_dp` 1): signed in it opens the composer, else the sign-in screen. A thumbnail opens the photo
// browser over that comment's photos.
class CommentListController : public ViewController, public HttpDelegate, public CommentListCellDelegate {
public:
    CommentListController();
    ~CommentListController() override;
    std::string className() const override { return "CommentListController"; }

    // The commented item's id, sent as data_id.
    const std::string& myId() const { return myId_; }
    void setMyId(std::string v) { myId_ = std::move(v); }
    // The item's kind, sent as type: "deal" (deals and goods), "store", "youhui" or "event".
    const std::string& myTypeStr() const { return myTypeStr_; }
    void setMyTypeStr(std::string v) { myTypeStr_ = std::move(v); }
    // The item's name from the last reply, handed to the composer.
    const std::string& titleStr() const { return titleStr_; }
    // The last reply's allow_dp; -1 before any reply.
    std::int32_t allowComment() const { return allowComment_; }
    const CommentList& summary() const { return summary_; }
    const std::vector<std::shared_ptr<GoodsComment>>& comments() const { return comments_.rows(); }
    const PagedList& pages() const { return comments_; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<View>& headerContainer() const { return headerContainer_; }
    const std::shared_ptr<HeadView>& headView() const { return headView_; }
    const std::shared_ptr<Button>& commentButton() const { return commentButton_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    // The height the rows' section header keeps free for the header area; lays the area out again.
    double headerHeight();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    // "我要点评".
    void commentAction();
    void clickImage(const std::string& rowText, const std::string& indexText) override;

private:
    void applyComments(const nlohmann::json& reply);
    void layoutHeader();

    std::string myId_;
    std::string myTypeStr_;
    std::string titleStr_;
    std::int32_t allowComment_ = -1;
    CommentList summary_;
    ScreenRequests requests_;
    PagedRows<std::shared_ptr<GoodsComment>> comments_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<View> headerContainer_;
    std::shared_ptr<HeadView> headView_;
    std::shared_ptr<Button> commentButton_;
    std::shared_ptr<View> lineView_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "social/AddCommentDelegate.h"
#include "social/UComment.h"
#include "social/UCommentCellDelegate.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class TableView;
class UCommentCell;

// "评论我的": the comments other members left on the signed-in member's shares, in the server's order, paged
// ("ucommentlist", act only, cached). A tap on a row offers to answer the comment (the reply composer, which
// reloads the list when it has sent) or to delete it ("delcomment", an action, after a confirmation, under a
// progress overlay); the avatar opens the commenter's page. Row heights are kept by comment id for the
// screen's life, until a memory warning drops them with the rows.
class UCommentController : public ViewController,
                           public HttpDelegate,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public ActionSheetDelegate,
                           public UCommentCellDelegate,
                           public AddCommentDelegate {
public:
    static constexpr double kEmptyListRowHeight = 80;

    UCommentController();
    ~UCommentController() override;
    std::string className() const override { return "UCommentController"; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& empty_img() const { return empty_img_; }
    const std::vector<UComment>& ucommentList() const { return comments_.rows(); }
    const PagedRows<UComment>& pages() const { return comments_; }
    // The measured height of a comment, when it has one.
    std::optional<double> cachedHeight(std::int32_t commentId) const;
    const std::shared_ptr<ActionSheet>& rowSheet() const { return sheet_; }
    bool isOverlayShown() const { return overlay_.isShown(); }

    // The interface file "UCommentController": the table and the empty picture.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyDelete(const nlohmann::json& reply);
    void applyList(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;
    void onGoUserAction(std::int64_t uid) override;
    bool add_comment_done() override;

    // "确定" in the confirmation: the overlay, then the delete request for that comment.
    void deleteComment(std::int32_t commentId);

private:
    void loadPage(int page);
    void answer(const UComment& comment);
    void confirmDelete(std::int32_t commentId);

    ScreenRequests requests_;
    PagedRows<UComment> comments_;
    std::unordered_map<std::int32_t, double> cell_height_;
    // Made on the first miss; it only measures.
    std::shared_ptr<UCommentCell> measuringCell_;
    // Made once and reused; the comment it was opened for is kept beside it, so a reply that changes the
    // list meanwhile cannot turn the answer onto another comment.
    std::shared_ptr<ActionSheet> sheet_;
    std::optional<UComment> sheetComment_;
    ActionOverlay overlay_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> empty_img_;
};

}  // namespace norvi

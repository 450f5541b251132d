/*
 * Runs the screen of comments on the member's shares. A paged list of UComments is fed by
 * ucommentlist reads and shown in a table of UCommentCells, whose heights are measured once per
 * comment id. Tapping a row opens an action sheet to reply to or delete that comment. Every server
 * reply comes through requestDone, which routes deletions to applyDelete and everything else to
 * applyList, then ends the list's request once no read is in flight. A successful deletion and a
 * finished reply both reload from page 1. A memory warning drops the height cache, the measuring
 * cell and the rows.
 */
#include "social/UCommentController.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "social/AddCommentController.h"
#include "social/MyShareController.h"
#include "social/UCommentCell.h"

namespace norvi {

namespace {

// The reply routes in requestDone pick out deletions by kDelComment's controller and action.
constexpr auto kUCommentList = ServerCall::read("", "ucommentlist");
constexpr auto kDelComment = ServerCall::action("", "delcomment");

constexpr const char* kUCommentCellId = "UCommentCellIdentifier";

}  // namespace

// The page lambda captures this raw; comments_ is a member, so the lambda cannot outlive the
// controller.
UCommentController::UCommentController()
    : comments_([this](int page) { loadPage(page); },
                [](const nlohmann::json& reply) { return readList<UComment>(reply, "item"); }) {}

UCommentController::~UCommentController() = default;

void UCommentController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    root->addSubview(tableView_);
    // The empty picture is 120 points square, centred across the screen and 120 points down;
    // viewDidLoad hides it before the list takes it over.
    empty_img_ = std::make_shared<ImageView>(Rect((bounds.width() - 120) / 2, 120, 120, 120));
    empty_img_->setImage(Image::named("nopic.png"));
    root->addSubview(empty_img_);
    setView(root);
}

void UCommentController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Replies reach this screen through requestDone, and weakSelf keeps that link weak.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    navigationItem().setTitle(std::string("评论我的"));
    tableView_->setPagingEnabled(false);
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
    tableView_->setDataSource(weakSelf<TableViewDataSource>());
    empty_img_->setHidden(true);
    // The list numbers its own pages: its page 1 replaces the rows, any other follows them.
    comments_.setPageNumber(PagedList::PageNumber::FromReply);
    comments_.setReplace(PagedList::Replace::ReplyPageOne);
    comments_.attach(tableView_, empty_img_, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    // The first load starts only after the table and the empty picture are attached to the list.
    comments_.reload();
}

void UCommentController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // A pull-down that is still spinning is stopped when the screen leaves.
    if (comments_.header()) comments_.header()->endRefreshing();
}

void UCommentController::didReceiveMemoryWarning() {
    // Heights are measured again the next time rows are laid out.
    cell_height_.clear();
    measuringCell_.reset();
    comments_.dropRows();
}

// Example: page 3 sends {"page": "3"}, and the reply comes back through requestDone.
void UCommentController::loadPage(int page) { requests_.send(kUCommentList, {{"page", std::to_string(page)}}); }

std::optional<double> UCommentController::cachedHeight(std::int32_t commentId) const {
    const auto found = cell_height_.find(commentId);
    if (found == cell_height_.end()) return std::nullopt;
    return found->second;
}

// ---------------------------------------------------------------------------------------------------------
// Replies

void UCommentController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = UCommentController;
    // Neither reply's sign-in status is read; every reply that is no deletion's is a list page.
    static const ReplyRoutes<C> routes{{{kDelComment.ctl, kDelComment.act, &C::applyDelete}, {"", "", &C::applyList}},
                                       NoReply::alert()};
    // The overlay is updated from the requests before the reply is routed.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // A deletion reply that lands while a page read is still in flight leaves the list's request
    // open.
    if (!requests_.reads().isRequestInFlight()) comments_.requestEnded();
}

void UCommentController::applyDelete(const nlohmann::json& reply) {
    // Any "return" value other than 1 is reported as a failure.
    if (toInt(reply, "return") != 1) {
        NorviMessage::alert("删除失败");
        return;
    }
    NorviMessage::alert("删除成功");
    // The reload asks for page 1, which replaces the rows, so the deleted comment drops out.
    comments_.reload();
}

void UCommentController::applyList(const nlohmann::json& reply) {
    // A page without its list leaves the rows as they are.
    const auto item = reply.find("item");
    // A reply with no list accepts no page, but requestDone still ends the request.
    if (item == reply.end() || item->is_null()) return;
    comments_.acceptPage(reply);
}

// ---------------------------------------------------------------------------------------------------------
// Rows

int UCommentController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(comments_.rowCount()); }

std::shared_ptr<TableViewCell> UCommentController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<UCommentCell>(table.dequeueReusableCellWithIdentifier(kUCommentCellId));
    // A new cell is made only when the table has none to reuse under this id.
    if (!cell) cell = std::make_shared<UCommentCell>(kUCommentCellId);
    // The delegate is set on every use, reused cells included, so avatar taps always reach this
    // screen.
    cell->setDelegate(weakSelf<UCommentCellDelegate>());
    if (const UComment* comment = comments_.row(ip.row)) cell->setCellContent(*comment, false);
    return cell;
}

std::optional<double> UCommentController::heightForRowAtIndexPath(TableView&, const IndexPath& ip) {
    const UComment* comment = comments_.row(ip.row);
    // A row with no comment behind it gets kEmptyListRowHeight.
    if (!comment) return kEmptyListRowHeight;
    // The first height measured for a comment id stands for every row of that id.
    if (const auto cached = cachedHeight(comment->comment_id())) return *cached;
    // One cell, made lazily and dropped on memory warnings, is laid out in measuring mode for each
    // uncached comment.
    if (!measuringCell_) measuringCell_ = std::make_shared<UCommentCell>(kUCommentCellId);
    const double height = measuringCell_->setCellContent(*comment, true);
    // Example: comment 42 measured at 107 is cached, so a later row of 42 returns 107 without
    // layout, even if its text has changed since.
    cell_height_.emplace(comment->comment_id(), height);
    return height;
}

void UCommentController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const UComment* comment = comments_.row(ip.row);
    if (!comment) return;
    // One sheet is made and then reused. The tapped comment is copied into sheetComment_, so a
    // reload while the sheet is open does not change what the sheet acts on.
    if (!sheet_)
        sheet_ = std::make_shared<ActionSheet>(std::string(), weakSelf<ActionSheetDelegate>(), std::string("取消"),
                                               std::nullopt, std::vector<std::string>{"回复", "删除"});
    sheet_->setTag(ip.row);
    sheetComment_ = *comment;
    sheet_->showInView(Application::shared().keyWindow());
}

void UCommentController::clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {
    // A callback from another sheet, or one after the copy was taken, is ignored; the copy is
    // cleared before acting, so a second callback does nothing.
    if (&sheet != sheet_.get() || !sheetComment_) return;
    const UComment comment = *sheetComment_;
    sheetComment_.reset();
    // Only a comment the list still holds is answered or deleted.
    const auto& rows = comments_.rows();
    const bool listed = std::any_of(rows.begin(), rows.end(),
                                    [&](const UComment& row) { return row.comment_id() == comment.comment_id(); });
    if (!listed) return;
    // Buttons count from firstOtherButtonIndex: the first other button answers, the next one
    // deletes, and cancel matches neither.
    if (buttonIndex == sheet.firstOtherButtonIndex())
        answer(comment);
    else if (buttonIndex == sheet.firstOtherButtonIndex() + 1)
        confirmDelete(comment.comment_id());
}

void UCommentController::answer(const UComment& comment) {
    auto composer = std::make_shared<AddCommentController>();
    composer->setNibName(std::string("AddCommentController"));
    // The composer opens with a reply to the commenter already typed, tied to the share and
    // comment ids.
    composer->setRe_comment("回复 @" + comment.user_name() + ":");
    composer->setShare_id(comment.share_id());
    composer->setComment_id(comment.comment_id());
    composer->setDelegate(weakSelf<AddCommentDelegate>());
    if (auto nav = navigationController()) nav->pushViewController(composer, true);
}

void UCommentController::confirmDelete(std::int32_t commentId) {
    auto alert = std::make_shared<AlertView>(std::string("温馨提示"), std::string("确定要删除吗?"),
                                             std::weak_ptr<AlertViewDelegate>(), std::string("取消"),
                                             std::vector<std::string>{});
    // The tag carries the id, but the confirm callback uses its own captured commentId.
    alert->setTag(commentId);
    const auto weak = weakSelf<UCommentController>();
    // The callback holds the screen weakly, so an alert confirmed after the screen is gone deletes
    // nothing.
    alert->addButton("确定", 0, [weak, commentId](AlertView&, int) {
        if (auto screen = weak.lock()) screen->deleteComment(commentId);
    });
    alert->show();
}

void UCommentController::deleteComment(std::int32_t commentId) {
    // The overlay is shown over the view, then the deletion is sent; its reply arrives in
    // requestDone.
    overlay_.show(view());
    requests_.send(kDelComment, {{"id", std::to_string(commentId)}});
}

bool UCommentController::add_comment_done() {
    // A finished reply reloads from page 1 so the list picks up the new comment.
    comments_.reload();
    return true;
}

void UCommentController::onGoUserAction(std::int64_t uid) {
    // Opens the shares page of the commenter whose uid the row reported.
    auto page = std::make_shared<MyShareController>();
    page->setNibName(std::string("MyShareController"));
    page->setUid(uid);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace norvi

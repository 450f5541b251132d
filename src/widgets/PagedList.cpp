/*
 * Runs the paging state for one list screen. The refresh controls' actions reach pulledDown and
 * pulledUp through the weak alive_ handle, and both end in ask, which records pageInFlight_ and
 * calls the screen's request. The screen's reply handlers then call one of the accept methods.
 * These act only while a page is in flight: they update the rows through takeRows or clearRows,
 * set currentPage_ and totalPage_, and redraw. requestEnded runs last; it ends the indicators and
 * sets the footer and the empty picture from those counters and the row count.
 */
#include "widgets/PagedList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

namespace norvi {

namespace {

constexpr const char* kMoreToLoad = "上拉可以加载更多数据";
constexpr const char* kLastPageIn = "已经是最后一页了";

// The server's page count: `page_total` of the reply's `page` dictionary, 0 when either is missing.
int pageTotal(const nlohmann::json& reply) {
    // A negative page_total is clamped to 0, so hasMorePages stays false.
    if (!reply.is_object()) return 0;
    const auto page = reply.find("page");
    if (page == reply.end()) return 0;
    return std::max(0, static_cast<int>(toInt(*page, "page_total")));
}

// The page number the reply gives for itself: `page` of its `page` dictionary, 0 when either is missing.
int replyPageNumber(const nlohmann::json& reply) {
    if (!reply.is_object()) return 0;
    const auto page = reply.find("page");
    if (page == reply.end()) return 0;
    return std::max(0, static_cast<int>(toInt(*page, "page")));
}

}  // namespace

// alive_ points at this object, and the control actions hold only weak copies of it. Once the list
// is destroyed, their lock fails and a late pull does nothing.
PagedList::PagedList(RequestPage requestPage)
    : requestPage_(std::move(requestPage)), lastPageNote_(kLastPageIn), alive_(std::make_shared<PagedList*>(this)) {}

PagedList::~PagedList() = default;

void PagedList::attach(const std::shared_ptr<TableView>& table, std::shared_ptr<View> emptyPicture, Paging paging,
                       FooterEnd footerEnd) {
    // The redraw closure holds the table weakly, so the list that stores the closure does not keep
    // its table alive.
    const std::weak_ptr<TableView> weakTable = table;
    attach(
        table,
        [weakTable] {
            if (auto t = weakTable.lock()) t->reloadData();
        },
        std::move(emptyPicture), paging, footerEnd);
}

void PagedList::attach(const std::shared_ptr<ScrollView>& list, Redraw redraw, std::shared_ptr<View> emptyPicture,
                       Paging paging, FooterEnd footerEnd) {
    list_ = list;
    redraw_ = std::move(redraw);
    emptyPicture_ = emptyPicture;
    footerEnd_ = footerEnd;
    const std::weak_ptr<PagedList*> alive = alive_;
    // The old header is dropped first, so a second attach with MoreOnly leaves no header behind.
    // Pages makes both controls, OneReply makes only the header, and MoreOnly makes only the
    // footer.
    header_.reset();
    if (paging != Paging::MoreOnly) {
        header_ = std::make_shared<RefreshControl>(RefreshControl::Kind::Header);
        header_->addTarget(
            [alive](Control&) {
                if (auto list = alive.lock()) (*list)->pulledDown();
            },
            ControlEvent::ValueChanged);
    }
    footer_.reset();
    if (paging != Paging::OneReply) {
        footer_ = std::make_shared<RefreshControl>(RefreshControl::Kind::Footer);
        footer_->addTarget(
            [alive](Control&) {
                if (auto list = alive.lock()) (*list)->pulledUp();
            },
            ControlEvent::ValueChanged);
    }
    // With a null list the controls are still made but are never placed.
    if (list) {
        list->setRefreshControl(header_);
        list->setRefreshFooter(footer_);
    }
}

void PagedList::reload() {
    // asks_ goes up on every ask. If it has not moved after beginRefreshing, the header's action
    // did not run, so page 1 is asked directly.
    const unsigned before = asks_;
    if (header_) header_->beginRefreshing();  // its action asks for page 1
    if (asks_ == before) pulledDown();        // already refreshing, hidden, or not attached
}

// A page of 0 or -2 asks for page 1.
void PagedList::askPage(int page) { ask(std::max(page, 1)); }

void PagedList::pulledDown() {
    // A reload may be pulled up again: the footer comes back until the reply tells otherwise.
    if (footer_) {
        footer_->setHidden(false);
        if (footerEnd_ == FooterEnd::LastPageNote) footer_->setAttributedTitle(kMoreToLoad);
    }
    // ask also hides the empty picture until requestEnded decides on it again.
    ask(1);
}

void PagedList::pulledUp() {
    // The reply in flight answers first (a pull-up must not end a reload); at the end there is nothing to ask.
    if (pageInFlight_ != 0 || !hasMorePages()) {
        // footer_ is non-null here, because pulledUp is reached only through the footer's action.
        // While a reply is in flight, the footer's end state waits for requestEnded.
        footer_->endRefreshing();
        if (pageInFlight_ == 0) showFooterEnd();
        return;
    }
    // For example, with currentPage_ 2 and totalPage_ 5 this asks for page 3. currentPage_ stays 2
    // until that reply is accepted.
    ask(currentPage_ + 1);
}

void PagedList::ask(int page) {
    // A new ask overwrites the page in flight, so the next accepted reply counts as the answer to
    // this page.
    pageInFlight_ = page;
    ++asks_;
    if (auto picture = emptyPicture_.lock()) picture->setHidden(true);
    if (requestPage_) requestPage_(page);
}

bool PagedList::acceptPage(const nlohmann::json& reply) {
    if (pageInFlight_ == 0) return false;
    const int page = pageInFlight_;
    pageInFlight_ = 0;
    // With ReplyPageOne, a reply whose own page is 1 replaces the rows even when page 3 was asked.
    // A reply without a page dictionary reads as 0 and is appended.
    takeRows(reply, replace_ == Replace::ReplyPageOne ? replyPageNumber(reply) == 1 : page == 1);
    // A reply without its page dictionary gives 0 for both counters, so no further pull-up is
    // asked.
    currentPage_ = pageNumber_ == PageNumber::FromReply ? replyPageNumber(reply) : page;
    totalPage_ = pageTotal(reply);
    redraw();
    return true;
}

bool PagedList::acceptNoList() {
    if (pageInFlight_ == 0) return false;
    pageInFlight_ = 0;
    clearRows();
    currentPage_ = 0;
    totalPage_ = 0;
    redraw();
    return true;
}

// An unanswered page 3 returns false and changes nothing. currentPage_ keeps its value, so the
// next pull-up asks for page 3 again.
bool PagedList::acceptNoReply() { return pageInFlight_ == 1 && acceptNoList(); }

bool PagedList::acceptListAt(const nlohmann::json& reply, const char* key) {
    // A reply that is not an object, or whose key is missing or null, goes to acceptNoList.
    const auto list = reply.is_object() ? reply.find(key) : reply.end();
    if (reply.is_object() && list != reply.end() && !list->is_null()) return acceptPage(reply);
    return acceptNoList();
}

void PagedList::dropRows() {
    clearRows();
    redraw();
}

void PagedList::reset() {
    // Zeroing the page in flight makes a late reply for the old content fail in acceptPage.
    pageInFlight_ = 0;
    currentPage_ = 0;
    totalPage_ = 0;
    clearRows();
    redraw();
    if (header_) header_->endRefreshing();
    if (footer_) footer_->endRefreshing();
    showFooterEnd();
    // Not an empty list the server sent: the picture waits for a reply.
    if (auto picture = emptyPicture_.lock()) picture->setHidden(true);
}

void PagedList::redraw() {
    if (redraw_) redraw_();
}

void PagedList::requestEnded() {
    // Clearing the page in flight here also lets an unanswered later page be asked again on the
    // next pull-up.
    pageInFlight_ = 0;
    if (header_) header_->endRefreshing();
    if (footer_) footer_->endRefreshing();
    showFooterEnd();
    const bool empty = rowCount() == 0;
    if (auto picture = emptyPicture_.lock()) picture->setHidden(!empty);
    // The scroll view is hidden only when emptyHidesTable_ is set, and only while there are no
    // rows.
    if (emptyHidesTable_) {
        if (auto list = list_.lock()) list->setHidden(empty);
    }
}

void PagedList::showFooterEnd() {
    if (!footer_) return;
    const bool more = hasMorePages();
    // With Hide the footer shows only while more pages remain. Otherwise it always shows, with
    // kMoreToLoad while pages remain and lastPageNote_ once they are all in.
    if (footerEnd_ == FooterEnd::Hide) {
        footer_->setHidden(!more);
    } else {
        footer_->setHidden(false);
        footer_->setAttributedTitle(more ? kMoreToLoad : lastPageNote_);
    }
}

}  // namespace norvi

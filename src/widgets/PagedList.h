#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class RefreshControl;
class ScrollView;
class TableView;
class View;

// The paging behaviour a list screen holds as a member: pull-down reload (page 1), pull-up for the next page
// while the server has more, the footer's end state, the empty-list picture and the two indicators.
//
// The screen says how to ask for page n (it builds its arguments and sends its declared read) and, through
// PagedRows<T>, how the rows of a reply are read. Its reply routes hand the list reply to acceptPage; after
// every reply of its reads, list reply or not, reply or no reply, it calls requestEnded.
//
// The page counter moves only when a reply is accepted, never when a request is sent: a page that got no
// reply is asked again by the next pull-up. The reply in hand answers the page last asked (the screen's read
// object carries one request at a time, a new one ending the old), so the list knows whether to replace its
// rows (page 1) or to append them, whatever the reply says about itself.
class PagedList {
public:
    using RequestPage = std::function<void(int page)>;
    // Redraws the list's rows (a table's reloadData, a waterfall's).
    using Redraw = std::function<void()>;

    enum class Paging {
        Pages,     // pull-down and pull-up; the reply's page dictionary tells how many pages there are
        OneReply,  // pull-down only: one reply holds the whole list
        MoreOnly,  // pull-up only: the screen asks page 1 itself (reload() still does), later pages by pull-up
    };
    enum class FooterEnd {
        Hide,          // the footer goes once the last page is in
        LastPageNote,  // the footer stays and says that the last page is in; a pull-up asks nothing
    };
    // Where the page counter comes from. Either way the rows of page 1 replace the list and later pages
    // follow it, by the page asked unless setReplace says otherwise.
    enum class PageNumber {
        Asked,      // the page the accepted reply answers
        FromReply,  // the reply's own `page` `page` (0 when it gives none, so a pull-up asks nothing more)
    };

    // Which accepted reply replaces the rows rather than following them.
    enum class Replace {
        PageAsked,     // the reply to page 1
        ReplyPageOne,  // a reply whose own `page` `page` is 1; any other, one without a page included, follows
    };

    explicit PagedList(RequestPage requestPage);
    virtual ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;

    // Puts the pull-down header (and with Pages the pull-up footer) on the table; the table is redrawn on
    // every accepted reply. The picture (may be null) shows exactly when the list is empty after a reply and
    // hides while a request is out. Call once, before the first reload.
    void attach(const std::shared_ptr<TableView>& table, std::shared_ptr<View> emptyPicture,
                Paging paging = Paging::Pages, FooterEnd footerEnd = FooterEnd::Hide);
    // The same for any scrolling list that redraws its own way (a waterfall grid): `redraw` runs on every
    // accepted reply.
    void attach(const std::shared_ptr<ScrollView>& list, Redraw redraw, std::shared_ptr<View> emptyPicture,
                Paging paging = Paging::Pages, FooterEnd footerEnd = FooterEnd::Hide);
    void setPageNumber(PageNumber pageNumber) { pageNumber_ = pageNumber; }
    void setReplace(Replace replace) { replace_ = replace; }
    // The table hides whenever the picture shows (an empty list after a reply), for lists whose picture
    // stands in the table's place. Off by default: the table stays, with its pull-down.
    void setEmptyHidesTable(bool hides) { emptyHidesTable_ = hides; }
    // The footer's words once the last page is in, with FooterEnd::LastPageNote.
    void setLastPageNote(std::string note) { lastPageNote_ = std::move(note); }

    // Starts the pull-down header, which asks for page 1, as a person's pull would. Asks again when the
    // header is already refreshing (a changed filter must not wait for the old reload).
    void reload();
    // Asks for the page now (1 at least) without moving an indicator: a screen that refreshes what it shows.
    void askPage(int page);

    // The list reply to the page last asked: its rows replace the list (page 1) or follow it (later pages),
    // the counters take the page and the reply's page_total, the table is redrawn. False, and nothing
    // changes, when no page is asked (a reply that answers no request of the list).
    bool acceptPage(const nlohmann::json& reply);
    // A reply to the page last asked that brings no list at all: the rows go, both counters return to 0 (a
    // pull-up asks nothing, a pull-down starts again) and the table is redrawn. False, and nothing changes,
    // when no page is asked.
    bool acceptNoList();
    // A read that brought no reply at all (nothing came, nothing was stored): the answer to a reload (page 1)
    // leaves the list empty, for lists that show only what the server last said; an unanswered later page
    // changes nothing, so the next pull-up asks it again. False when no reload was asked.
    bool acceptNoReply();
    // A list reply that may come without its list: acceptPage when the reply holds `key` (not null),
    // acceptNoList otherwise.
    bool acceptListAt(const nlohmann::json& reply, const char* key);
    // The rows go and the list is redrawn, the counters staying as they are (a low-memory warning: the next
    // pull-down brings the rows back).
    void dropRows();
    // The list now stands for something else (the replies of another share): the rows go, both counters
    // return to 0, a page on its way is no longer waited for (its reply is not accepted), the indicators end,
    // the picture hides until a reply and the list is redrawn.
    void reset();
    // After every reply (and no reply) of the screen's reads: both indicators end, the footer and the picture
    // follow the counters and the rows.
    void requestEnded();

    // The page of the last accepted reply (0 before any) and the server's page count (0 when not given).
    int currentPage() const { return currentPage_; }
    int totalPage() const { return totalPage_; }
    // The page asked and not yet answered, 0 when none.
    int pageInFlight() const { return pageInFlight_; }
    bool hasMorePages() const { return currentPage_ < totalPage_; }

    // Null with Paging::MoreOnly.
    const std::shared_ptr<RefreshControl>& header() const { return header_; }
    // Null with Paging::OneReply.
    const std::shared_ptr<RefreshControl>& footer() const { return footer_; }

    virtual std::size_t rowCount() const = 0;

protected:
    // Replaces the rows (replace) or appends to them with the rows of an accepted reply.
    virtual void takeRows(const nlohmann::json& reply, bool replace) = 0;
    virtual void clearRows() = 0;

private:
    void pulledDown();
    void pulledUp();
    void ask(int page);
    void showFooterEnd();
    void redraw();

    RequestPage requestPage_;
    std::weak_ptr<ScrollView> list_;
    Redraw redraw_;
    std::weak_ptr<View> emptyPicture_;
    std::shared_ptr<RefreshControl> header_;
    std::shared_ptr<RefreshControl> footer_;
    FooterEnd footerEnd_ = FooterEnd::Hide;
    PageNumber pageNumber_ = PageNumber::Asked;
    Replace replace_ = Replace::PageAsked;
    bool emptyHidesTable_ = false;
    std::string lastPageNote_;
    int currentPage_ = 0;
    int totalPage_ = 0;
    int pageInFlight_ = 0;
    unsigned asks_ = 0;
    // The controls' actions reach the list through this, so a table that outlives its screen calls nothing.
    std::shared_ptr<PagedList*> alive_;
};

}  // namespace norvi

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ReplyRoutes.h"
#include "widgets/PagedRows.h"

namespace norvi {

class SectionTable;
class Share;
class StatusCellDelegate;
class StatusCellFrame;
class TableView;
class View;

// The list the timeline screens share (a member's page, the friends' timeline, the mentions): one
// StatusCellFrame per share, made when its page arrives, paged by pull-down and pull-up. A page whose
// `page_total` is 0 is an empty list, whatever items it carries. The rows are StatusCells telling the screen
// of avatar and reposted-block taps; each screen says how its rows are reused and what a row tap does, and
// keeps its own requests and reply checks.
class TimelineList {
public:
    // What the timelines say when nothing came, and when the server refused.
    static constexpr NoReply kNoReply = NoReply::alert("服务器连接失败，请检查您的网络");
    static constexpr const char* kRefused = "获取失败，请稍后再试!";

    struct Rows {
        // The reuse id of a row; "" makes a new row every time.
        std::function<std::string(int row)> reuseId;
        // May be empty: a row tap opens nothing.
        std::function<void(int row)> tapped;
    };

    TimelineList(PagedList::RequestPage requestPage, Rows rows);
    ~TimelineList();
    TimelineList(const TimelineList&) = delete;
    TimelineList& operator=(const TimelineList&) = delete;

    // The table's bottom inset on this phone: on a screen 568 points tall, on another screen with system 7 or
    // later, on one with an earlier system.
    static double bottomInset(double tall, double system7, double older);
    // The arguments of a page of the signed-in member's timelines: the stored user id as it stands, the page.
    static nlohmann::json signedInPage(int page);
    // The frames of a list reply's "item", in order (elements that are not dictionaries left out).
    static std::vector<std::shared_ptr<StatusCellFrame>> framesOf(const nlohmann::json& reply);

    // Makes the table show the rows (its data source and delegate) and puts the pull-down and pull-up on it.
    // The picture (may be null) shows over an empty list. The rows tell `rowDelegate` of their taps.
    void attach(const std::shared_ptr<TableView>& table, std::shared_ptr<View> emptyPicture,
                std::weak_ptr<StatusCellDelegate> rowDelegate);
    // Starts the pull-down, which asks page 1.
    void reload();
    // The list reply to the page asked: its rows replace or follow the list; `page_total` 0 empties it.
    // False when no page was asked.
    bool acceptPage(const nlohmann::json& reply);
    // After every reply of the screen's reads, and after none.
    void requestEnded();

    const std::vector<std::shared_ptr<StatusCellFrame>>& rows() const { return frames_.rows(); }
    // The share of a row, null outside the list.
    std::shared_ptr<Share> shareAt(int row) const;
    const PagedList& pages() const { return frames_; }

private:
    PagedRows<std::shared_ptr<StatusCellFrame>> frames_;
    Rows rowsSetup_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi

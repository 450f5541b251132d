#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/ui/ViewController.h"
#include "social/StatusCellDelegate.h"
#include "social/TimelineList.h"
#include "widgets/ListScreenViews.h"

namespace norvi {

class TableView;

// What the signed-in member's two timelines (the friends' shares, the mentions) have in common: the list of
// one act (cached) for the stored user id, page by page. A reply must echo the act; any other alerts the
// refusal and keeps the rows; no return flag is read. Each timeline says its act, its inset, how its rows are
// reused and what its taps do.
class SignedInTimeline : public ViewController, public HttpDelegate, public StatusCellDelegate {
public:
    struct Insets {
        double tall, system7, older;  // as TimelineList::bottomInset takes them
    };

    ~SignedInTimeline() override;

    const TimelineList& timeline() const { return timeline_; }
    const std::shared_ptr<TableView>& mytableview() const { return mytableview_; }

    void loadView() override;
    void viewDidLoad() override;
    void loadPage(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

protected:
    SignedInTimeline(ServerCall call, Insets insets, TimelineList::Rows rows);
    // The screen's views; by default a table under the bars and no empty-list picture.
    virtual ListScreenViews makeViews() { return ListScreenViews::detail(); }
    // After an accepted page, and after a refused reply (once the refusal is told).
    virtual void pageAccepted() {}
    virtual void replyRefused() {}

private:
    void applyPage(const nlohmann::json& reply);
    void refuse(const nlohmann::json& reply);

    ServerCall call_;
    Insets insets_;
    ReplyRoutes<SignedInTimeline> routes_;
    ScreenRequests requests_;
    TimelineList timeline_;
    std::shared_ptr<TableView> mytableview_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "home/HomeEvent.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class EventListControllerDelegate;
class ImageView;
class TableView;

// One tab of the member's events: the paged list ({ctl "uc_event"}, cached) of the events the member signed
// up for in one state (`myStates`, sent as `tag`), each with the serial number of the sign-up. A row opens
// the event through the delegate. The screen's view is the table; the empty-list picture lies on it.
class EventListController : public ViewController,
                            public HttpDelegate,
                            public TableViewDataSource,
                            public TableViewDelegate {
public:
    EventListController();
    ~EventListController() override;
    std::string className() const override { return "EventListController"; }

    std::int32_t myStates() const { return myStates_; }
    void setMyStates(std::int32_t v) { myStates_ = v; }
    std::shared_ptr<EventListControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EventListControllerDelegate> d) { delegate_ = std::move(d); }

    const std::vector<HomeEvent>& eventArray() const { return events_.rows(); }
    int currentpage() const { return events_.currentPage(); }
    int maxpage() const { return events_.totalPage(); }
    const PagedList& pages() const { return events_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }

    void loadView() override;
    void viewDidLoad() override;

    // Asks for the page (its number as text).
    void loadNetData(const std::string& page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyEvents(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 90.0; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    std::int32_t myStates_ = 0;
    std::weak_ptr<EventListControllerDelegate> delegate_;
    ScreenRequests requests_;
    PagedRows<HomeEvent> events_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi

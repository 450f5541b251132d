#pragma once

#include <cstdint>
#include <memory>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/StatusCellDelegate.h"
#include "social/TimelineList.h"

namespace norvi {

class AtmeDelegate;
class TableView;

// "@我": the shares that mention the signed-in member, as timeline rows page by page (act "atmelist",
// cached). A reply must echo the act; any other alerts the refusal and keeps the rows. A row is reused only at
// its own position. Its taps go to the delegate, which no screen sets: they open nothing.
class AtmeController : public ViewController, public HttpDelegate, public StatusCellDelegate {
public:
    AtmeController();
    ~AtmeController() override;
    std::string className() const override { return "AtmeController"; }

    std::shared_ptr<AtmeDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AtmeDelegate> d) { delegate_ = std::move(d); }

    const TimelineList& timeline() const { return timeline_; }
    const std::shared_ptr<TableView>& mytableview() const { return mytableview_; }

    void loadView() override;
    void viewDidLoad() override;

    void loadPage(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void iconClick(std::int32_t uid) override;
    void retClick(std::int32_t share_id) override;
    void rowTapped(int row);

private:
    void applyPage(const nlohmann::json& reply);
    void refuse(const nlohmann::json& reply);

    std::weak_ptr<AtmeDelegate> delegate_;
    ScreenRequests requests_;
    TimelineList timeline_;
    std::shared_ptr<TableView> mytableview_;
};

}  // namespace norvi

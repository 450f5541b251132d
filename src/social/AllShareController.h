#pragma once

#include <cstdint>
#include <memory>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/StatusCellDelegate.h"
#include "social/TimelineList.h"

namespace norvi {

class ImageView;
class TableView;

// The friends' timeline, "好友动态": the shares of the members the signed-in member follows, as timeline rows
// page by page (act "ufollow", cached). A reply must echo the act; any other alerts the refusal and keeps the
// rows. A row opens its share, a row's avatar its author's page, its reposted block that share.
class AllShareController : public ViewController, public HttpDelegate, public StatusCellDelegate {
public:
    AllShareController();
    ~AllShareController() override;
    std::string className() const override { return "AllShareController"; }

    const TimelineList& timeline() const { return timeline_; }
    const std::shared_ptr<TableView>& mytableview() const { return mytableview_; }
    // Only ever hidden: it starts hidden, so the rows' table is what shows.
    const std::shared_ptr<ImageView>& emptyView() const { return emptyView_; }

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
    void openShare(std::int32_t share_id);

    ScreenRequests requests_;
    TimelineList timeline_;
    std::shared_ptr<TableView> mytableview_;
    std::shared_ptr<ImageView> emptyView_;
};

}  // namespace norvi

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "social/FollowFans.h"
#include "social/NearbyUserCellDelegate.h"
#include "widgets/PagedRows.h"

namespace norvi {

class FollowToggle;
class ImageView;
class TableView;

// The members near the phone's last stored place ("附近会员", act "nearbyuser", cached), page by page. A row or
// its avatar opens the member's share page; each row's button follows or unfollows its member. Opened with
// nothing set.
class FriendController : public ViewController,
                         public HttpDelegate,
                         public TableViewDataSource,
                         public TableViewDelegate,
                         public NearbyUserCellDelegate {
public:
    FriendController();
    ~FriendController() override;
    std::string className() const override { return "FriendController"; }

    const std::vector<FollowFans>& userList() const { return members_.rows(); }
    const PagedRows<FollowFans>& members() const { return members_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    const FollowToggle& follows() const { return *follow_; }

    // The interface file "FriendController": a table filling the screen and the empty picture.
    void loadView() override;
    void viewDidLoad() override;

    void headerRereshing() { members_.reload(); }
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyNearby(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

    void onGoUserAction(const std::string& userId) override;
    void followAction(const std::string& userId) override;

private:
    void loadPage(int page);

    ScreenRequests requests_;
    PagedRows<FollowFans> members_;
    std::unique_ptr<FollowToggle> follow_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi

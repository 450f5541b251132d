#pragma once

#include <cstdint>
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
#include "social/FollowFansCellDelegate.h"
#include "widgets/PagedRows.h"

namespace norvi {

class FollowToggle;
class ImageView;
class TableView;

// Told which member was picked when the list serves as a recipient picker.
class FollowFansDelegate {
public:
    virtual ~FollowFansDelegate() = default;
    virtual void select_fans(const std::string& user_name) = 0;
};

// A list of members: whom a member follows (type 0, act "followlist"), the member's fans (1, "fanslist") or
// the site's experts (2, "darens"), page by page (cached; the reply's own page numbers count). A row or its
// avatar opens the member's share page; with a delegate a row tap hands the member's name back instead and
// closes the list (the recipient picker). Each row's button follows or unfollows its member.
class FollowFansController : public ViewController,
                             public HttpDelegate,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public FollowFansCellDelegate {
public:
    FollowFansController();
    ~FollowFansController() override;
    std::string className() const override { return "FollowFansController"; }

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    std::shared_ptr<FollowFansDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FollowFansDelegate> d) { delegate_ = std::move(d); }

    const std::vector<FollowFans>& userList() const { return members_.rows(); }
    const PagedRows<FollowFans>& members() const { return members_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& empty_img() const { return empty_img_; }
    const FollowToggle& follows() const { return *follow_; }

    // The interface file "FollowFansController": a table filling the screen and the empty picture.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void headerReresh() { members_.reload(); }
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyMembers(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

    void onGoUserAction(std::int32_t uid) override;
    void followAction(std::int32_t uid) override;

private:
    void loadPage(int page);

    std::int32_t type_ = 0;
    std::int32_t uid_ = 0;
    std::weak_ptr<FollowFansDelegate> delegate_;
    ScreenRequests requests_;
    PagedRows<FollowFans> members_;
    std::unique_ptr<FollowToggle> follow_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> empty_img_;
};

}  // namespace norvi

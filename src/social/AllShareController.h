#pragma once

#include <cstdint>
#include <memory>

#include "social/SignedInTimeline.h"

namespace norvi {

class ImageView;

// The friends' timeline, "好友动态": the shares of the members the signed-in member follows (act "ufollow"). A
// row opens its share, a row's avatar its author's page, its reposted block that share.
class AllShareController : public SignedInTimeline {
public:
    AllShareController();
    ~AllShareController() override;
    std::string className() const override { return "AllShareController"; }

    // Only ever hidden: it starts hidden, so the rows' table is what shows.
    const std::shared_ptr<ImageView>& emptyView() const { return emptyView_; }

    void viewDidLoad() override;
    void iconClick(std::int32_t uid) override;
    void retClick(std::int32_t share_id) override;
    void rowTapped(int row);

private:
    ListScreenViews makeViews() override;
    void pageAccepted() override;
    void replyRefused() override;
    void openShare(std::int32_t share_id);

    std::shared_ptr<ImageView> emptyView_;
};

}  // namespace norvi

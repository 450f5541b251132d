#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/StatusCellDelegate.h"
#include "social/TimelineList.h"
#include "social/User.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class LoomImageButton;
class MyShareDelegate;
class TableView;
class View;

// A member's share page: the profile header (avatar, name, fans, photos, liked shares, likes received) over the
// member's shares as timeline rows, page by page (act "u", cached). The title is "我" on the signed-in member's
// own page and the member's name elsewhere. The header leads to the profile, fans, album and liked shares; a
// row's avatar to the profile (sign-in first when signed out), its reposted block to that share. Row taps go
// to the delegate only while isuseDelegate is set. Openers set uid (and ishide where they have no bottom bar).
class MyShareController : public ViewController, public HttpDelegate, public StatusCellDelegate {
public:
    MyShareController();
    ~MyShareController() override;
    std::string className() const override { return "MyShareController"; }

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t v) { uid_ = v; }
    bool ishide() const { return ishide_; }
    void setIshide(bool v) { ishide_ = v; }
    bool isuseDelegate() const { return isuseDelegate_; }
    void setIsuseDelegate(bool v) { isuseDelegate_ = v; }
    std::shared_ptr<MyShareDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyShareDelegate> d) { delegate_ = std::move(d); }

    const TimelineList& timeline() const { return timeline_; }
    // The member of the last reply that carried the list.
    const std::optional<User>& homeUser() const { return homeUser_; }
    const std::shared_ptr<TableView>& mytableview() const { return mytableview_; }
    const std::shared_ptr<View>& headView() const { return headView_; }
    const std::shared_ptr<Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<LoomImageButton>& userAvasterBtn() const { return userAvasterBtn_; }
    const std::shared_ptr<Label>& followLabel() const { return followLabel_; }
    const std::shared_ptr<Label>& albumLabel() const { return albumLabel_; }
    const std::shared_ptr<Label>& collectLabel() const { return collectLabel_; }
    const std::shared_ptr<Label>& beCollectLabel() const { return beCollectLabel_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }

    void loadView() override;
    void viewDidLoad() override;

    void loadPage(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // The header's four ways on.
    void userAvaterAction();
    void followAction();
    void headGotoAlbumAction();
    void headCollectDetailAction();
    void iconClick(std::int32_t uid) override;
    void retClick(std::int32_t share_id) override;
    void rowTapped(int row);

private:
    void applyMemberPage(const nlohmann::json& reply);
    void fillHeader(const User& user);
    void push(const std::shared_ptr<ViewController>& screen);

    std::int64_t uid_ = 0;
    bool ishide_ = false;
    bool isuseDelegate_ = false;
    std::weak_ptr<MyShareDelegate> delegate_;

    ScreenRequests requests_;
    TimelineList timeline_;
    std::optional<User> homeUser_;
    std::shared_ptr<TableView> mytableview_;
    std::shared_ptr<View> headView_;
    std::shared_ptr<Label> userNameLabel_;
    std::shared_ptr<LoomImageButton> userAvasterBtn_;
    std::shared_ptr<Label> followLabel_;
    std::shared_ptr<Label> albumLabel_;
    std::shared_ptr<Label> collectLabel_;
    std::shared_ptr<Label> beCollectLabel_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi

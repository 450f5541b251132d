#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ViewController.h"
#include "social/AddCommentDelegate.h"
#include "social/ShareDetailHost.h"
#include "social/ShareDetailState.h"
#include "social/Thumbs.h"

namespace norvi {

class Button;
class GestureRecognizer;
class Label;
class ShareDetailSections;
class TableView;
class UMShare;

// One photo share with its pictures, likers and replies. With a list of thumbnails it pages through them,
// starting at startWithIndex, by its two pager buttons or a swipe, each move curling the page.
//
// Every load, move and posted reply asks for the share, then, once the share has come, page 1 of its replies
// on the same reads object; load-more asks the later pages. A move clears the replies of the share before at
// once. Follow and like are actions the server answers with the whole share: the answer replaces the shown
// share only when it is about that share (the pager may have moved meanwhile), and asks page 1 of the replies
// again unless a replies page is on its way. The sections (ShareDetailSections) read the state the replies set.
class ShareDetailController : public ViewController,
                              public HttpDelegate,
                              public ShareDetailHost,
                              public AddCommentDelegate {
public:
    static constexpr double kCurlDuration = 0.7;
    static constexpr const char* kPagerTitle = "%1$i of %2$i";

    ShareDetailController();
    ~ShareDetailController() override;
    std::string className() const override { return "ShareDetailController"; }

    std::int64_t share_id() const { return share_id_; }
    void setShare_id(std::int64_t v) { share_id_ = v; }
    const std::vector<Thumbs>& shareList() const { return shareList_; }
    void setShareList(std::vector<Thumbs> v) { shareList_ = std::move(v); }
    std::uint64_t startWithIndex() const { return startWithIndex_; }
    void setStartWithIndex(std::uint64_t v) { startWithIndex_ = v; }

    void loadView() override;
    void viewDidLoad() override;
    // Lets go of the views, the replies, the heights and the share; they come back with the next load.
    void didReceiveMemoryWarning() override;

    // The share request: "" loads (the share shown is dropped until the reply), "follow" and "collect" toggle
    // (refused while a toggle of that kind is out).
    void loadNetData(const std::string& act2);
    // The replies of the page (decimal text).
    void loadNetComment(const std::string& page);
    // Moves the pager to the position and loads that share.
    void setCurrentIndex(std::int64_t index);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // The bottom bar and the pager.
    void addCommentAction();
    void CollectAction();
    void ShareAction();
    void priv_page();
    void next_page();

    // What the sections ask.
    void followAuthor() override;
    void openMember(std::int64_t uid) override;
    void openPictures(int row) override;
    void openLinked(const std::string& type, const std::string& idText) override;
    // The reply composer posted a reply: the share and its first replies again.
    bool add_comment_done() override;

    const ShareDetailState& state() const { return *state_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    std::int64_t shareCount() const { return shareCount_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Button>& prevButton() const { return prevButton_; }
    const std::shared_ptr<Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<Button>& collectButton() const { return collectButton_; }
    const std::shared_ptr<Label>& commentsLabel() const { return commentsLabel_; }
    const std::shared_ptr<Label>& likesLabel() const { return likesLabel_; }
    const std::shared_ptr<UMShare>& uMShare() const { return uMShare_; }

private:
    void applyShare(const nlohmann::json& reply);
    void applyComments(const nlohmann::json& reply);
    // Follow ("follow") or like ("collect"): signed in, and not on the member's own share.
    void sendToggle(const char* act2, bool signInHidesTabBar);
    void showShareCounts();
    void prepareShareSheet();
    void movePager(std::int64_t to, bool forward);
    void push(const std::shared_ptr<ViewController>& screen);
    void buildPager();
    void buildBottomBar(View& root);

    std::int64_t share_id_ = 0;
    std::vector<Thumbs> shareList_;
    std::uint64_t startWithIndex_ = 0;

    std::shared_ptr<ShareDetailState> state_ = std::make_shared<ShareDetailState>();
    std::unique_ptr<ShareDetailSections> sections_;
    std::int64_t currentIndex_ = 0;
    std::int64_t shareCount_ = 1;
    ScreenRequests requests_;
    ActionOverlay overlay_;
    std::shared_ptr<UMShare> uMShare_;
    std::shared_ptr<ImageLoader::Load> shareImageLoad_;

    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<Button> prevButton_;
    std::shared_ptr<Button> nextButton_;
    std::shared_ptr<Button> collectButton_;
    std::shared_ptr<Label> commentsLabel_;
    std::shared_ptr<Label> likesLabel_;
    std::vector<std::shared_ptr<GestureRecognizer>> swipes_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/YouhuiDetailHost.h"
#include "deals/YouhuiDetailState.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class GoodsComment;
class TableView;
class View;
class Youhui;
class YouhuiDetailSections;
class YouhuiHtmlMeasure;

// The screen of one discount coupon; openers set youhuiId before showing it. One read loads the coupon;
// each reply that carries the coupon replaces the record and shows it as seven sections on a SectionTable
// (YouhuiDetailSections): the head row with the claim button, the other stores under their fold, the fold's
// row, the description, the use notice, the first comments and the row that opens all comments. The two HTML
// texts are measured off screen (YouhuiHtmlMeasure) for every such reply. What the replies and the measuring
// set is one YouhuiDetailState, which the sections read; they ask the screen for the rest through
// YouhuiDetailHost. A member claims the coupon from the
// head row or from the claim bar that shows once the head row has scrolled away; the server's answer is shown
// as it stands and the coupon is loaded again a moment later.
class YouhuiDetailController : public ViewController,
                               public HttpDelegate,
                               public ScrollViewDelegate,
                               public YouhuiDetailHost {
public:
    // The stores shown before the fold is opened, and the comments shown at most.
    static constexpr std::size_t kBranchesFolded = YouhuiDetailState::kBranchesFolded;
    static constexpr std::size_t kCommentsShown = YouhuiDetailState::kCommentsShown;
    // The claim bar shows once the table has scrolled further than this (the head row's picture).
    static constexpr float kClaimBarThreshold = 220;
    static constexpr double kClaimBarHeight = 54;
    // The wait between the claim's answer and the reload that shows the server's new counts.
    static constexpr double kReloadAfterClaim = 0.1;

    YouhuiDetailController();
    ~YouhuiDetailController() override;
    std::string className() const override { return "YouhuiDetailController"; }

    const std::optional<std::string>& youhuiId() const { return youhuiId_; }
    void setYouhuiId(std::optional<std::string> v) { youhuiId_ = std::move(v); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // The pull-down refresh, started from code: it runs loadNetData.
    void setupRefresh();
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // What the sections ask (YouhuiDetailHost). Claims the coupon: signed out, the sign-in screen is pushed and
    // nothing is sent.
    void receiveAction() override;
    void gotoDetailMerchant(std::int32_t merchantId) override;
    void clickImage(const std::string& rowText, const std::string& indexText) override;
    // The row under the comments: the coupon's whole comment list.
    void goCommentList() override;
    void reloadTable() override;
    // The claim bar comes and goes with the scroll.
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // What the replies and the measuring set; the coupon is nothing before the first accepted reply.
    const YouhuiDetailState& state() const { return *state_; }
    const std::shared_ptr<Youhui>& youhui() const { return state_->youhui; }
    // The coupon's other stores under their fold ("加载更多" / "点击收起"), folded by every accepted reply.
    std::size_t othercount() const { return state_->branches.totalCount(); }
    bool otherMoreisShow() const { return state_->branches.isUnfolded(); }
    const std::string& moreStr() const { return state_->branches.footTitle(); }
    // The comments shown (the first kCommentsShown) and how many the reply had.
    const std::vector<std::shared_ptr<GoodsComment>>& commentLists() const { return state_->comments; }
    std::size_t commentCount() const { return state_->commentCount; }
    // The measured heights of the description and the use notice.
    double webheight1() const { return state_->descriptionHeight; }
    double webheight2() const { return state_->noticeHeight; }
    YouhuiHtmlMeasure& htmlMeasure() { return *htmlMeasure_; }
    // Whether the reload after a claim's answer is waiting.
    bool isReloadAfterClaimPending() const { return reloadAfterClaim_.isPending(); }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    // The claim bar: on screen (in the screen's view) or off it.
    const std::shared_ptr<View>& buyBottomView() const { return buyBottomView_; }
    const std::shared_ptr<Button>& claimButton() const { return claimButton_; }
    // The sections; nothing before the view has loaded.
    const YouhuiDetailSections* sections() const { return sections_.get(); }

private:
    void applyDetail(const nlohmann::json& reply);
    void applyClaim(const nlohmann::json& reply);
    void buildClaimBar();
    void htmlMeasured(bool done);
    // The state takes the heights the measuring has now.
    void takeHeights();
    // Ends the pull-down refresh once nothing it waits for is left: the load and the measuring.
    void endRefreshWhenSettled();
    void push(const std::shared_ptr<ViewController>& screen);

    std::optional<std::string> youhuiId_;

    ScreenRequests requests_;
    // Shared with the sections, which read it.
    std::shared_ptr<YouhuiDetailState> state_ = std::make_shared<YouhuiDetailState>();
    std::shared_ptr<YouhuiHtmlMeasure> htmlMeasure_;
    DelayedCall reloadAfterClaim_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<View> buyBottomView_;
    std::shared_ptr<Button> claimButton_;
    std::unique_ptr<YouhuiDetailSections> sections_;
    // The overlay while a claim is under way.
    ActionOverlay overlay_;
};

}  // namespace norvi

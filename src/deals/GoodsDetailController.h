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
#include "deals/GoodsDetailHost.h"
#include "deals/GoodsDetailState.h"
#include "deals/SuspensionBuyView.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Goods;
class GoodsDetailAffiliateBar;
class GoodsDetailBuying;
class GoodsDetailRelateGoodsCell;
class GoodsDetailSections;
struct ServerCall;
class TableView;
class UMShare;

// The detail screen of a deal (type 0), goods (1) or score goods (4); openers set goodId and type before
// showing it. One read loads the goods; each accepted reply replaces the record, its accessories and its
// stores, and the screen shows it as ten fixed sections on a SectionTable (GoodsDetailSections). What the
// replies and the buyer's choices set is one GoodsDetailState, which the sections read; they ask the screen
// for the rest through GoodsDetailHost. From here the user collects the goods, shares it, adds it to or
// removes it from the affiliate shop (the bar at the bottom, GoodsDetailAffiliateBar), and goes on to the
// comments, a store, the description and the photos of a comment. Choosing attributes, ticking accessories
// and adding to the cart are the buying piece's (GoodsDetailBuying): the rows and the floating bar report to
// it directly.
class GoodsDetailController : public ViewController,
                              public HttpDelegate,
                              public ScrollViewDelegate,
                              public GoodsDetailHost {
public:
    // The stores shown before the fold is opened.
    static constexpr std::size_t kStoresFolded = GoodsDetailState::kStoresFolded;

    GoodsDetailController();
    ~GoodsDetailController() override;
    std::string className() const override { return "GoodsDetailController"; }

    const std::optional<std::string>& goodId() const override { return goodId_; }
    void setGoodId(std::optional<std::string> v) { goodId_ = std::move(v); }
    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The pull-down refresh, started from code: it runs loadNetData.
    void setupRefresh();
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // The bar's buttons and the affiliate button.
    void collectionAction();
    void shareAction();
    void fxAction();

    // What the sections ask (GoodsDetailHost): where the rows lead, the table shown again, the notes page's
    // height.
    void goCommentListAction() override;
    // The store's id as decimal text.
    void goMerDetailsAction(const std::string& merchantIdText) override;
    void goMoreMessageAction() override;
    void clickImage(const std::string& rowText, const std::string& indexText) override;
    void refreshTableView(const std::string& height) override;
    void reloadTable() override;
    // What the buying piece asks (GoodsDetailHost). Sends an action with the progress overlay over the screen
    // until its reply.
    void sendAction(const ServerCall& call, const nlohmann::json& args) override;
    void showNote(const std::string& note) override;
    void reloadGallery() override;
    void scrollToAttributes() override;
    void openScreen(const std::shared_ptr<ViewController>& screen) override;

    // The floating bar shows once the gallery has scrolled away.
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // What the replies and the buyer set; the goods is nothing before the first accepted reply.
    const GoodsDetailState& state() const { return *state_; }
    const std::shared_ptr<Goods>& goods() const { return state_->goods; }
    const std::vector<std::shared_ptr<Goods>>& relateGoodsArray() const { return state_->relateGoodsArray; }
    // The goods and ticked accessories to buy (GoodsDetailBuying), and the goods' price texts.
    const std::vector<std::string>& goodsIdArray() const;
    const std::string& currPriStr() const { return state_->currPriStr; }
    const std::string& oriPriStr() const { return state_->oriPriStr; }
    const std::string& diffPrice() const;
    bool isRefresh() const { return state_->isRefresh; }
    const std::shared_ptr<UMShare>& uMShare() const { return uMShare_; }
    // The combination row as last rebuilt, while the table shows it.
    std::shared_ptr<GoodsDetailRelateGoodsCell> relateGoodsCell() const;

    // Views and parts; the table goes when the screen leaves its stack for good.
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<Button>& collectBtn() const { return collectBtn_; }
    const std::shared_ptr<SuspensionBuyView>& buyBottomView() const { return buyBottomView_; }
    GoodsDetailAffiliateBar& affiliateBar() { return *affiliateBar_; }
    // The sections and the buying piece; nothing before the view has loaded.
    const GoodsDetailSections* sections() const { return sections_.get(); }
    GoodsDetailBuying* buying() const { return buying_.get(); }

private:
    void applyDetail(const nlohmann::json& reply);
    void applyCollect(const nlohmann::json& reply);
    void applyAffiliate(const nlohmann::json& reply);
    void applyAddCart(const nlohmann::json& reply);
    void applyAddCartByRelate(const nlohmann::json& reply);
    void showCollected(const nlohmann::json& reply);
    void readAccessories(const nlohmann::json& reply);
    void makeShare();
    void sendAffiliateChange();
    void buildBarButtons();
    // The rows go with the table, so no row's timer outlives the screen's place in its stack.
    void dropRows();

    std::optional<std::string> goodId_;
    std::int32_t type_ = 0;

    ScreenRequests requests_;
    // Shared with the sections (which read it) and the buying piece (which sets the choices).
    std::shared_ptr<GoodsDetailState> state_ = std::make_shared<GoodsDetailState>();
    std::shared_ptr<UMShare> uMShare_;
    std::shared_ptr<ImageLoader::Load> shareImageLoad_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<Button> collectBtn_;
    std::shared_ptr<SuspensionBuyView> buyBottomView_;
    std::unique_ptr<GoodsDetailAffiliateBar> affiliateBar_;
    std::unique_ptr<GoodsDetailSections> sections_;
    std::shared_ptr<GoodsDetailBuying> buying_;
    // The overlay while an action (a cart add, an affiliate change) is under way.
    ActionOverlay overlay_;
};

}  // namespace norvi

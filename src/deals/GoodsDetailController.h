#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/GoodsDetailCell2Delegate.h"
#include "deals/GoodsDetailCell3Delegate.h"
#include "deals/GoodsDetailCell4Delegate.h"
#include "deals/GoodsDetailCheckCellDelegate.h"
#include "deals/GoodsDetailRelateGoodsCellDelegate.h"
#include "deals/SuspensionBuyView.h"
#include "home/HomeZtCell.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "social/CommentListCellDelegate.h"
#include "widgets/FoldedList.h"
#include "widgets/MySectionFootView.h"

namespace norvi {

class Button;
class Goods;
class GoodsDetailAffiliateBar;
class GoodsDetailBuying;
class GoodsDetailRelateGoodsCell;
class GoodsDetailSections;
class OtherMerchat;
class ProgressHUD;
struct ServerCall;
class TableView;
class UMShare;

// The detail screen of a deal (type 0), goods (1) or score goods (4); openers set goodId and type before
// showing it. One read loads the goods; each accepted reply replaces the record, its accessories and its
// stores, and the screen shows it as ten fixed sections on a SectionTable (GoodsDetailSections). From here
// the user collects the goods, shares it, adds it to or removes it from the affiliate shop (the bar at the
// bottom, GoodsDetailAffiliateBar), and goes on to the comments, a store, the description and the photos
// of a comment. Choosing attributes, ticking accessories and adding to the cart are the buying piece's
// (GoodsDetailBuying); the rows and bars that report them reach it through the screen.
class GoodsDetailController : public ViewController,
                              public HttpDelegate,
                              public ScrollViewDelegate,
                              public GoodsDetailCell0Delegate,
                              public GoodsDetailCell2Delegate,
                              public GoodsDetailCell3Delegate,
                              public GoodsDetailCell4Delegate,
                              public GoodsDetailCheckCellDelegate,
                              public GoodsDetailRelateGoodsCellDelegate,
                              public SuspensionBuyViewDelegate,
                              public CommentListCellDelegate,
                              public HomeZtCellDelegate,
                              public MySectionFootViewDelegate {
public:
    // The stores shown before the fold is opened.
    static constexpr std::size_t kStoresFolded = 3;

    GoodsDetailController();
    ~GoodsDetailController() override;
    std::string className() const override { return "GoodsDetailController"; }

    const std::optional<std::string>& goodId() const { return goodId_; }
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

    // Where the rows lead.
    void goCommentListAction() override;
    // The store's id as decimal text.
    void goMerDetailsAction(const std::string& merchantIdText) override;
    void goMoreMessageAction() override;
    void clickImage(const std::string& rowText, const std::string& indexText) override;
    void refreshTableView(const std::string& height) override;
    bool selectSectionFootView(std::int64_t section) override;
    // An attribute row's option, the combination row's ticks and its buy button, and the buy buttons of the
    // gallery row and of the floating bar: all go to the buying piece.
    void changeAtrr(const std::string& optionId, const std::string& row) override;
    void relateGoodsSelected(std::int64_t index) override;
    void buyRelateGoods() override;
    void buyAction() override;
    void buyGoods() override;
    // Sends an action with the progress overlay over the screen until its reply.
    void sendAction(const ServerCall& call, const nlohmann::json& args);

    // Shows the table again from the screen's state (a fold opened or closed, the notes measured).
    void reloadTable();
    // The floating bar shows once the gallery has scrolled away.
    void scrollViewDidScroll(ScrollView& scrollView) override;

    // What the last accepted reply gave; nothing before the first.
    const std::shared_ptr<Goods>& goods() const { return goods_; }
    const std::vector<std::shared_ptr<Goods>>& relateGoodsArray() const { return relateGoodsArray_; }
    // The goods' stores under their fold.
    FoldedList<std::shared_ptr<OtherMerchat>>& otherMrchant() { return otherMrchant_; }
    const FoldedList<std::shared_ptr<OtherMerchat>>& otherMrchant() const { return otherMrchant_; }
    // The goods and ticked accessories to buy, and the goods' price texts (GoodsDetailBuying).
    const std::vector<std::string>& goodsIdArray() const;
    const std::string& currPriStr() const;
    const std::string& oriPriStr() const;
    float diffPrice() const;
    std::int32_t isMyFx() const { return isMyFx_; }
    std::int32_t isFx() const { return isFx_; }
    bool isRefresh() const { return isRefresh_; }
    void setIsRefresh(bool v) { isRefresh_ = v; }
    bool isWebViewDidFinishLoad() const { return isWebViewDidFinishLoad_; }
    float myHeight() const { return myHeight_; }
    const std::shared_ptr<UMShare>& uMShare() const { return uMShare_; }
    // The combination row as last rebuilt, while the table shows it.
    std::shared_ptr<GoodsDetailRelateGoodsCell> relateGoodsCell() const { return relateGoodsCell_.lock(); }
    void setRelateGoodsCell(std::weak_ptr<GoodsDetailRelateGoodsCell> cell) { relateGoodsCell_ = std::move(cell); }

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
    void push(const std::shared_ptr<ViewController>& screen);
    // The rows go with the table, so no row's timer outlives the screen's place in its stack.
    void dropRows();

    std::optional<std::string> goodId_;
    std::int32_t type_ = 0;

    ScreenRequests requests_;
    std::shared_ptr<Goods> goods_;
    std::vector<std::shared_ptr<Goods>> relateGoodsArray_;
    FoldedList<std::shared_ptr<OtherMerchat>> otherMrchant_{kStoresFolded, "查看全部团购"};
    std::int32_t isMyFx_ = 0, isFx_ = 0;
    bool isRefresh_ = false;
    bool isWebViewDidFinishLoad_ = false;
    float myHeight_ = 0;
    std::shared_ptr<UMShare> uMShare_;
    std::shared_ptr<ImageLoader::Load> shareImageLoad_;
    std::weak_ptr<GoodsDetailRelateGoodsCell> relateGoodsCell_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<Button> collectBtn_;
    std::shared_ptr<SuspensionBuyView> buyBottomView_;
    std::unique_ptr<GoodsDetailAffiliateBar> affiliateBar_;
    std::unique_ptr<GoodsDetailSections> sections_;
    std::shared_ptr<GoodsDetailBuying> buying_;
    // The overlay while an action (a cart add, an affiliate change) is under way.
    std::shared_ptr<ProgressHUD> HUD_;
};

}  // namespace norvi

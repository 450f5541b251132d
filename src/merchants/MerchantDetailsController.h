#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "merchants/AutoOrderDialogDelegate.h"
#include "merchants/MerchantDetailsHost.h"
#include "merchants/MerchantDetailsState.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class AutoOrderDialog;
class GoodsComment;
class HomeYouhui;
class Merchant;
class MerchantDetailsSections;
class OtherMerchat;
class SectionTable;
class TableView;
class TuanGoods;

// One store ({ctl "store", act "index"}, cached): its photos, name and rating, address and telephone, the
// self-service order button for a store that takes such orders, its other outlets, its description, its
// deals, goods and coupons, its latest comments and the link to all of them. Openers set merchantId before
// showing it; every pull-down (the first one is started by the screen) loads the store again.
//
// The outlets, deals, goods and coupons are folded to two entries under a row that unfolds them, and every
// load folds them again; at most three comments show. The twelve sections are MerchantDetailsSections on a
// SectionTable, which keeps the measured comment heights until the next accepted store reply. What the
// replies set is one MerchantDetailsState, which the sections read; they ask the screen for the rest through
// MerchantDetailsHost.
//
// The self-service order ("自主下单") needs a signed-in user; the amount confirmed in the dialog goes to the
// server as an action on its own request object, so a reload never cancels it and a stored old answer never
// opens an order again. A success opens the new order.
class MerchantDetailsController : public ViewController,
                                  public HttpDelegate,
                                  public AutoOrderDialogDelegate,
                                  public MerchantDetailsHost {
public:
    // The entries a folded list shows, and the comments the screen shows at most.
    static constexpr std::size_t kFoldedCount = MerchantDetailsState::kFoldedCount;
    static constexpr std::size_t kShownComments = MerchantDetailsState::kShownComments;

    MerchantDetailsController();
    ~MerchantDetailsController() override;
    std::string className() const override { return "MerchantDetailsController"; }

    std::int32_t merchantId() const { return merchantId_; }
    void setMerchantId(std::int32_t v) { merchantId_ = v; }

    void loadView() override;
    void viewDidLoad() override;

    // The pull-down: starts the refresh control, whose start loads the store.
    void setupRefresh();
    void headerRereshing();
    // The store request.
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // Taps (MerchantDetailsHost).
    // The order button: the dialog for a signed-in user, else the note "请先登录" and the sign-in screen.
    void takeOrderAction() override;
    // The address: the store's map.
    void goMerchantMap() override;
    // The phone button of the address row.
    void callMerchant() override;
    // A deal row (goods false) or a goods row (goods true) at the shown row.
    void goGoodsDetail(int row, bool goods) override;
    void goYouhuiDetail(int row) override;
    void gotoDetailMerchant(std::int32_t merchantId) override;
    void checkMerchantDiscrible() override;
    void goCommentListAction() override;
    // A comment photo: the row of the shown comment and the photo's index, as decimal texts.
    void clickImage(const std::string& rowText, const std::string& indexText) override;

    // AutoOrderDialogDelegate: sends the order for the confirmed amount.
    void autoOrderConfirmed(const std::string& money) override;

    // What the replies set; the store is nothing before the first store reply.
    const MerchantDetailsState& state() const { return *state_; }
    const std::shared_ptr<Merchant>& merchant() const { return state_->merchant; }
    // The store's is_auto_order: 1 shows the order button.
    std::int32_t autoOrder() const { return state_->autoOrder; }
    const FoldedList<std::shared_ptr<OtherMerchat>>& otherArray() const { return state_->otherArray; }
    const FoldedList<std::shared_ptr<TuanGoods>>& tuanArray() const { return state_->tuanArray; }
    const FoldedList<std::shared_ptr<TuanGoods>>& goodArray() const { return state_->goodArray; }
    const FoldedList<std::shared_ptr<HomeYouhui>>& youhuiArray() const { return state_->youhuiArray; }
    // The shown comments (the first three) and how many the store has.
    const std::vector<std::shared_ptr<GoodsComment>>& commentArray() const { return state_->commentArray; }
    std::size_t commentCount() const { return state_->commentCount; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<AutoOrderDialog>& autoOrderDialog() const { return autoOrderDialog_; }
    // The sections' table; nothing before the view has loaded.
    SectionTable* sectionTable() const;
    // Redraws the table (after a fold row's tap).
    void reloadTable() override;

private:
    void applyStore(const nlohmann::json& reply);
    void applyAutoOrder(const nlohmann::json& reply);
    void endRefreshing();
    void push(const std::shared_ptr<ViewController>& screen);

    std::int32_t merchantId_ = 0;
    // Shared with the sections, which read it.
    std::shared_ptr<MerchantDetailsState> state_ = std::make_shared<MerchantDetailsState>();

    ScreenRequests requests_;
    std::shared_ptr<TableView> myTableView_;
    std::unique_ptr<MerchantDetailsSections> sections_;
    std::shared_ptr<AutoOrderDialog> autoOrderDialog_;
    // The overlay while an order is under way.
    ActionOverlay overlay_;
};

}  // namespace norvi

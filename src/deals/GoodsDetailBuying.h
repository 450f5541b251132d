#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ServerCall.h"
#include "deals/GoodsDetailState.h"
#include "deals/SuspensionBuyView.h"
#include "widgets/FDAlertView.h"
#include "widgets/OptionMenu.h"

namespace norvi {

class Goods;
class GoodsAttr;
class GoodsDetailHost;
class GoodsDetailRelateGoodsCell;

// The goods detail's buying: the buyer's choice of an option per attribute and the price it gives, the
// accessories ticked for a combined purchase with their options (chosen in a menu over the screen) and the
// combination's totals, the check before buying and the two cart requests with their replies. Choices and
// ticks outlast reloads of the goods. The goods' choice and prices go into the screen's state, which the rows
// read; the piece writes the prices on the floating bar and the totals on the combination row, and asks its
// screen (GoodsDetailHost) to send, to tell the buyer and to show what a choice changes. The buy rows and the
// floating bar report to it directly.
class GoodsDetailBuying : public OptionMenuDataSource,
                          public OptionMenuDelegate,
                          public FDAlertViewDelegate,
                          public SuspensionBuyViewDelegate,
                          public std::enable_shared_from_this<GoodsDetailBuying> {
public:
    // Attribute id -> option id, both as decimal text: one goods' choice as the cart requests carry it.
    using Choice = GoodsDetailState::Choice;

    static constexpr auto kAddCart = ServerCall::action("cart", "addcart");
    static constexpr auto kAddCartByRelate = ServerCall::action("cart", "addcartbyrelate");

    // Builds the accessories' option menu and its panel. The screen (`host`) owns the piece, `state` and the
    // floating `bar`.
    static std::shared_ptr<GoodsDetailBuying> make(std::weak_ptr<GoodsDetailHost> host,
                                                   std::shared_ptr<GoodsDetailState> state,
                                                   std::weak_ptr<SuspensionBuyView> bar);
    GoodsDetailBuying(std::weak_ptr<GoodsDetailHost> host, std::shared_ptr<GoodsDetailState> state,
                      std::weak_ptr<SuspensionBuyView> bar);
    ~GoodsDetailBuying() override;
    GoodsDetailBuying(const GoodsDetailBuying&) = delete;
    GoodsDetailBuying& operator=(const GoodsDetailBuying&) = delete;

    // A detail reply was accepted: the goods joins the ids to buy and its prices show, the choices made so
    // far counted in.
    void goodsAccepted(const Goods& goods);
    // The option id chosen for the attribute, 0 when none is.
    std::int32_t chosenOption(std::int32_t attrId) const;

    // An option of the goods' attribute row `row` was chosen (both decimal texts).
    void changeAtrr(const std::string& optionId, const std::string& row);
    // One note per attribute without a choice, and the table scrolls to the attributes; true when every
    // attribute has a choice.
    bool judgeMainGoodsIsSelectedAttr();
    // The buy buttons: the check, then the goods to the cart.
    void buyAction();
    // The floating bar's buy button.
    void buyGoods() override { buyAction(); }
    // The combination's button: the check, then the goods and the ticked accessories to the cart.
    void buyRelateGoods();
    // The accessory at `index` was ticked or unticked (its record already says which).
    void relateGoodsSelected(std::int64_t index);
    // The combination row was rebuilt from the last accepted reply: the piece writes its totals there.
    void combinationShown(std::weak_ptr<GoodsDetailRelateGoodsCell> row);
    // Writes the combination's count and totals into its row.
    void setRelateGoodsPrice();
    void addCart();
    void addRelateGoodsToCart();
    void applyAddCart(const nlohmann::json& reply);
    void applyAddCartByRelate(const nlohmann::json& reply);
    // The screen leaves for good: the menu goes with it.
    void leave();

    // The accessory menu.
    int numberOfColumnsInMenu(OptionMenu& menu) override;
    int numberOfRowsInColumn(OptionMenu& menu, int column) override;
    std::string titleForRow(OptionMenu& menu, int column, int row) override;
    void menuDidSelectRow(OptionMenu& menu, int column, int row) override;
    void hideAlertView() override;

    const Choice& attrSelectedDic() const { return state_->chosen; }
    const std::map<std::string, Choice>& allAttrSelectedDic() const { return allAttrSelectedDic_; }
    const std::vector<std::string>& goodsIdArray() const { return goodsIdArray_; }
    const std::string& currPriStr() const { return state_->currPriStr; }
    const std::string& oriPriStr() const { return state_->oriPriStr; }
    // The regular price less the current one, as an exact decimal text.
    const std::string& diffPrice() const { return diffPrice_; }
    std::int64_t relateGoodsIndex() const { return relateGoodsIndex_; }
    const Choice& relateGoodsAttrDict() const { return relateGoodsAttrDict_; }
    const std::shared_ptr<OptionMenu>& dropDownMenu() const { return dropDownMenu_; }
    const std::shared_ptr<FDAlertView>& alertRelateGoodsAttrView() const { return alertRelateGoodsAttrView_; }
    // The combination row as last rebuilt, while the table shows it.
    std::shared_ptr<GoodsDetailRelateGoodsCell> relateGoodsCell() const { return relateGoodsCell_.lock(); }
    // The combination totals as last computed: the goods and the ticked accessories at their current and
    // at their regular prices, as exact decimal texts.
    const std::string& relatePrice() const { return relatePrice_; }
    const std::string& relateReferencePrice() const { return relateReferencePrice_; }

private:
    void buildMenu();
    // Shows the goods' price with the chosen options' surcharges on the floating bar and in the texts.
    void showPrice(const Goods& goods);
    bool holdsId(const std::string& goodsId) const;
    // The accessory the menu is for, while there is one.
    std::shared_ptr<Goods> menuGoods() const;
    // The sum of the surcharges of the options chosen for `goods` in `choice`.
    static std::string surcharge(const Goods& goods, const Choice* choice);
    void cartAdded();

    std::weak_ptr<GoodsDetailHost> host_;
    std::shared_ptr<GoodsDetailState> state_;
    std::weak_ptr<SuspensionBuyView> bar_;
    std::weak_ptr<GoodsDetailRelateGoodsCell> relateGoodsCell_;
    std::map<std::string, Choice> allAttrSelectedDic_;
    std::vector<std::string> goodsIdArray_;
    std::string diffPrice_ = "0";
    std::string relatePrice_ = "0", relateReferencePrice_ = "0";
    std::int64_t relateGoodsIndex_ = -1;
    std::vector<std::shared_ptr<GoodsAttr>> relateGoodsAttrArray_;
    Choice relateGoodsAttrDict_;
    std::shared_ptr<OptionMenu> dropDownMenu_;
    std::shared_ptr<FDAlertView> alertRelateGoodsAttrView_;
};

}  // namespace norvi

/*
 * Keeps two kinds of choice: the shown goods' option per attribute lives in the shared state, and
 * each accessory's options are in allAttrSelectedDic_, keyed by goods id. goodsIdArray_ lists the
 * shown goods and every ticked accessory. goodsAccepted and changeAtrr turn the goods' choice into
 * the floating bar's price through surcharge. relateGoodsSelected, the menu callbacks and
 * combinationShown end in setRelateGoodsPrice, which writes the combination totals. The buy paths
 * check the choice, send one of two cart actions, and on status 1 the matching apply method opens
 * the cart.
 */
#include "deals/GoodsDetailBuying.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/MoneyText.h"
#include "core/NorviMessage.h"
#include "deals/Goods.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsAttrList.h"
#include "deals/GoodsDetailHost.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/SuspensionBuyView.h"
#include "orders/ShopCartController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

std::string idText(std::int32_t id) { return std::to_string(id); }

// "搭配价：" and its kin, with two decimals of the exact total.
std::string totalText(const char* label, const std::string& total) { return label + MoneyText::twoDecimals(total); }

// The option of the attribute whose id the choice holds for it, if any.
const GoodsAttrList* chosenOf(const GoodsAttr& attr, const GoodsDetailBuying::Choice& choice) {
    // Attribute ids are keys as decimal text. An option id that matches no option of this
    // attribute gives nullptr, so an unknown choice adds nothing.
    const auto entry = choice.find(idText(attr.attr_id()));
    if (entry == choice.end()) return nullptr;
    const std::int32_t optionId = textIntValue(entry->second);
    for (const auto& option : attr.goodsAttrList())
        if (option->attr_list_id() == optionId) return option.get();
    return nullptr;
}

}  // namespace

std::shared_ptr<GoodsDetailBuying> GoodsDetailBuying::make(std::weak_ptr<GoodsDetailHost> host,
                                                           std::shared_ptr<GoodsDetailState> state,
                                                           std::weak_ptr<SuspensionBuyView> bar) {
    auto buying = std::make_shared<GoodsDetailBuying>(std::move(host), std::move(state), std::move(bar));
    // buildMenu hands weak_from_this to the panel, and that pointer is empty until a shared_ptr
    // owns the object, so it runs here and not in the constructor.
    buying->buildMenu();
    return buying;
}

GoodsDetailBuying::GoodsDetailBuying(std::weak_ptr<GoodsDetailHost> host, std::shared_ptr<GoodsDetailState> state,
                                     std::weak_ptr<SuspensionBuyView> bar)
    : host_(std::move(host)), state_(std::move(state)), bar_(std::move(bar)) {}

GoodsDetailBuying::~GoodsDetailBuying() = default;

void GoodsDetailBuying::buildMenu() {
    const Rect bounds = Screen::main().bounds();
    // The menu is inset 20 points on each side and centred in the screen less 64 points of height:
    // a 375 by 667 screen gives width 335 and centre (187.5, 301.5).
    const double width = bounds.width() - 40;
    dropDownMenu_ = std::make_shared<OptionMenu>(Rect(20, 0, width, OptionMenu::kBarHeight));
    alertRelateGoodsAttrView_ = std::make_shared<FDAlertView>();
    alertRelateGoodsAttrView_->setDelegate(weak_from_this());
    alertRelateGoodsAttrView_->setContentView(dropDownMenu_);
    dropDownMenu_->setCenter(Point(bounds.width() / 2, (bounds.height() - 64) / 2));
}

// ---------------------------------------------------------------------------------------------------------
// The goods shown: choices and price

void GoodsDetailBuying::goodsAccepted(const Goods& goods) {
    // The shown goods' id goes in once however many replies arrive, and before the bar check, so
    // it is held even with no bar.
    if (!holdsId(goods.goods_id())) goodsIdArray_.push_back(goods.goods_id());
    const auto bar = host_.lock() ? bar_.lock() : nullptr;
    if (!bar) return;
    // buy_type 1 marks a score goods: the bar shows its points with "积分" and hides the regular
    // price and its line view. Other goods keep the regular-minus-current gap for showPrice.
    const bool score = goods.buy_type() == 1;
    if (score) {
        state_->currPriStr = std::to_string(goods.return_score_show());
        bar->currPriLabel()->setText(state_->currPriStr + "积分");
    } else {
        diffPrice_ = MoneyText::difference(goods.ori_price(), goods.cur_price());
        bar->oriPriLabel()->setText("￥" + MoneyText::wholeOrTwoDecimals(goods.ori_price()));
    }
    bar->oriPriLabel()->setHidden(score);
    bar->oriPricelineView()->setHidden(score);
    // Choices made before a reload still count, so the price agrees with the options shown as chosen.
    if (!score) showPrice(goods);
    bar->setMyFrame();
}

void GoodsDetailBuying::showPrice(const Goods& goods) {
    // Example: cur_price 99, ori_price 129 (diffPrice_ 30) and a chosen option priced 10 give p
    // 109, current text 109 and regular text 139. The state texts are set even when there is no
    // bar.
    const std::string p = MoneyText::sum(goods.cur_price(), surcharge(goods, &state_->chosen));
    state_->currPriStr = MoneyText::wholeOrTwoDecimals(p);
    state_->oriPriStr = MoneyText::wholeOrTwoDecimals(MoneyText::sum(p, diffPrice_));
    const auto bar = host_.lock() ? bar_.lock() : nullptr;
    if (!bar) return;
    bar->currPriLabel()->setText("￥" + state_->currPriStr);
    bar->setMyFrame();
}

std::string GoodsDetailBuying::surcharge(const Goods& goods, const Choice* choice) {
    // Starts at "0", so no choice or no attributes adds nothing; each attribute adds at most its
    // chosen option's price.
    std::string sum = "0";
    if (!choice) return sum;
    for (const auto& attr : goods.attrsArray())
        if (const GoodsAttrList* option = chosenOf(*attr, *choice))
            sum = MoneyText::sum(sum, option->attr_list_price());
    return sum;
}

std::int32_t GoodsDetailBuying::chosenOption(std::int32_t attrId) const { return state_->chosenOption(attrId); }

void GoodsDetailBuying::changeAtrr(const std::string& optionId, const std::string& row) {
    auto host = host_.lock();
    const Goods* goods = host ? state_->goods.get() : nullptr;
    if (!goods) return;
    // `row` indexes attrsArray; an index outside it changes nothing. The option id is stored as
    // given, and chosenOf ignores it if it matches no option.
    const std::int32_t index = textIntValue(row);
    const auto& attrs = goods->attrsArray();
    if (index < 0 || static_cast<std::size_t>(index) >= attrs.size()) return;
    state_->chosen[idText(attrs[static_cast<std::size_t>(index)]->attr_id())] = optionId;
    // Score goods show their points: a choice is kept for buying and leaves the points as they are.
    if (goods->buy_type() != 1) showPrice(*goods);
    // More than one held id means accessories are ticked besides the goods, so the totals, which
    // are built on the goods' price texts, are redone.
    if (goodsIdArray_.size() > 1) setRelateGoodsPrice();
    allAttrSelectedDic_[goods->goods_id()] = state_->chosen;
    host->reloadGallery();
}

bool GoodsDetailBuying::judgeMainGoodsIsSelectedAttr() {
    auto host = host_.lock();
    const Goods* goods = host ? state_->goods.get() : nullptr;
    if (!goods) return false;
    bool missing = false;
    for (const auto& attr : goods->attrsArray()) {
        // Each attribute without a choice gets its own note, then one scroll follows. A goods with
        // no attributes passes.
        if (state_->chosen.count(idText(attr->attr_id()))) continue;
        missing = true;
        host->showNote("请选择:" + attr->attr_name());
    }
    if (missing) host->scrollToAttributes();
    return !missing;
}

// ---------------------------------------------------------------------------------------------------------
// Buying

void GoodsDetailBuying::buyAction() {
    if (judgeMainGoodsIsSelectedAttr()) addCart();
}

void GoodsDetailBuying::buyRelateGoods() {
    if (!host_.lock() || !state_->goods) return;
    if (!holdsId(state_->goods->goods_id())) goodsIdArray_.push_back(state_->goods->goods_id());
    if (judgeMainGoodsIsSelectedAttr()) addRelateGoodsToCart();
}

void GoodsDetailBuying::addCart() {
    auto host = host_.lock();
    if (!host) return;
    // "deal_attr" is the attribute-to-option map as a JSON object. A host without a goods id sends
    // an empty id.
    host->sendAction(kAddCart, {{"id", host->goodId().value_or("")}, {"deal_attr", state_->chosen}});
}

void GoodsDetailBuying::addRelateGoodsToCart() {
    auto host = host_.lock();
    if (!host) return;
    host->sendAction(kAddCartByRelate, {{"ids", goodsIdArray_}, {"deal_attr", allAttrSelectedDic_}});
}

void GoodsDetailBuying::applyAddCart(const nlohmann::json& reply) {
    // Only status 1 opens the cart; 0 and -1 alert with the server's info or a fixed fallback, and
    // any other status passes silently.
    switch (toInt(reply, "status")) {
        case 1:
            cartAdded();
            break;
        case 0:
        case -1: {
            const std::string info = toString(reply, "info");
            NorviMessage::alert(info.empty() ? "服务器访问失败" : info);
            break;
        }
        default:
            break;
    }
}

void GoodsDetailBuying::applyAddCartByRelate(const nlohmann::json& reply) {
    // Unlike applyAddCart, every status but 1 alerts here.
    if (toInt(reply, "status") == 1) {
        cartAdded();
        return;
    }
    const std::string info = toString(reply, "info");
    NorviMessage::alert(info.empty() ? "服务器访问失败" : info);
}

void GoodsDetailBuying::cartAdded() {
    // The badge notice goes out before the host check, so it is posted even when the screen is
    // gone.
    NotificationCenter::defaultCenter().postNotification("setBadge", std::string("3"));
    auto host = host_.lock();
    if (!host) return;
    auto cart = std::make_shared<ShopCartController>();
    cart->setIsFromGoodsDetail(1);
    host->openScreen(cart);
}

// ---------------------------------------------------------------------------------------------------------
// Accessories

bool GoodsDetailBuying::holdsId(const std::string& goodsId) const {
    return std::find(goodsIdArray_.begin(), goodsIdArray_.end(), goodsId) != goodsIdArray_.end();
}

std::shared_ptr<Goods> GoodsDetailBuying::menuGoods() const {
    // Stays -1 until an accessory is first tapped. The index is checked against the list as it is
    // now, not as it was at the tap.
    if (!host_.lock() || relateGoodsIndex_ < 0) return nullptr;
    const auto& list = state_->relateGoodsArray;
    const auto i = static_cast<std::size_t>(relateGoodsIndex_);
    return i < list.size() ? list[i] : nullptr;
}

void GoodsDetailBuying::relateGoodsSelected(std::int64_t index) {
    if (!host_.lock() || index < 0 || static_cast<std::size_t>(index) >= state_->relateGoodsArray.size()) return;
    const auto g = state_->relateGoodsArray[static_cast<std::size_t>(index)];
    relateGoodsIndex_ = index;
    relateGoodsAttrArray_ = g->attrsArray();
    // The tap toggles by presence: a held id is removed and a new one appended, so the list
    // follows tick order.
    const auto at = std::find(goodsIdArray_.begin(), goodsIdArray_.end(), g->goods_id());
    if (at != goodsIdArray_.end()) {
        goodsIdArray_.erase(at);
    } else {
        goodsIdArray_.push_back(g->goods_id());
    }
    // Every tap drops the accessory's stored choice. Only a ticked accessory with attributes gets
    // a fresh one below.
    allAttrSelectedDic_.erase(g->goods_id());
    if (!relateGoodsAttrArray_.empty() && g->isSelected()) {
        // Each attribute starts on its first option; the menu changes them.
        relateGoodsAttrDict_.clear();
        // Attributes without options get no entry, so surcharge adds nothing for them.
        for (const auto& attr : relateGoodsAttrArray_)
            if (!attr->goodsAttrList().empty())
                relateGoodsAttrDict_[idText(attr->attr_id())] = idText(attr->goodsAttrList().front()->attr_list_id());
        allAttrSelectedDic_[g->goods_id()] = relateGoodsAttrDict_;
        // The menu is pointed at this piece on each opening, because hideAlertView detaches it
        // when the panel closes.
        dropDownMenu_->setDataSource(weak_from_this());
        dropDownMenu_->setDelegate(weak_from_this());
        dropDownMenu_->reloadData();
        alertRelateGoodsAttrView_->show();
    }
    setRelateGoodsPrice();
}

void GoodsDetailBuying::combinationShown(std::weak_ptr<GoodsDetailRelateGoodsCell> row) {
    relateGoodsCell_ = std::move(row);
    state_->isRefresh = false;
    // The count and totals follow the new reply's accessories and prices, ticks kept.
    setRelateGoodsPrice();
}

void GoodsDetailBuying::setRelateGoodsPrice() {
    if (!host_.lock()) return;
    // The totals restart at "0" and stay so while no accessory of relateGoodsArray is held, even
    // though the goods alone has a price.
    relatePrice_ = "0";
    relateReferencePrice_ = "0";
    bool any = false;
    std::string goodsPrices = "0", regularPrices = "0";
    for (const auto& g : state_->relateGoodsArray) {
        // Only accessories of the current list whose ids are held count. One without a stored
        // choice adds no surcharge.
        if (!holdsId(g->goods_id())) continue;
        any = true;
        const auto choice = allAttrSelectedDic_.find(g->goods_id());
        const std::string s = surcharge(*g, choice == allAttrSelectedDic_.end() ? nullptr : &choice->second);
        goodsPrices = MoneyText::sum(goodsPrices, MoneyText::sum(g->cur_price(), s));
        regularPrices = MoneyText::sum(regularPrices, MoneyText::sum(g->ori_price(), s));
    }
    // The goods' own prices as shown, then the accessories'.
    if (any) {
        // Example: goods texts 109 and 139, plus one ticked accessory at 20 (regular 25) with a 5
        // option, give 109 + 25 = 134 and 139 + 30 = 169.
        relatePrice_ = MoneyText::sum(state_->currPriStr, goodsPrices);
        relateReferencePrice_ = MoneyText::sum(state_->oriPriStr, regularPrices);
    }
    auto row = relateGoodsCell_.lock();
    if (!row) return;
    // One held id is taken as the shown goods, so the goods and two accessories show 2, and no ids
    // show 0.
    const std::size_t ticked = goodsIdArray_.empty() ? 0 : goodsIdArray_.size() - 1;
    row->numsLabel()->setText("已选择" + std::to_string(ticked) + "个配件");
    row->priceLabel()->setText(totalText("搭配价：", relatePrice_));
    row->referencePriceLabel()->setText(totalText("参考价：", relateReferencePrice_));
}

int GoodsDetailBuying::numberOfColumnsInMenu(OptionMenu&) { return static_cast<int>(relateGoodsAttrArray_.size()); }

int GoodsDetailBuying::numberOfRowsInColumn(OptionMenu&, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= relateGoodsAttrArray_.size()) return 0;
    return static_cast<int>(relateGoodsAttrArray_[static_cast<std::size_t>(column)]->goodsAttrList().size());
}

std::string GoodsDetailBuying::titleForRow(OptionMenu& menu, int column, int row) {
    if (row < 0 || row >= numberOfRowsInColumn(menu, column)) return {};
    const auto& attr = *relateGoodsAttrArray_[static_cast<std::size_t>(column)];
    return attr.goodsAttrList()[static_cast<std::size_t>(row)]->attr_list_name();
}

void GoodsDetailBuying::menuDidSelectRow(OptionMenu& menu, int column, int row) {
    if (row < 0 || row >= numberOfRowsInColumn(menu, column)) return;
    const auto& attr = *relateGoodsAttrArray_[static_cast<std::size_t>(column)];
    relateGoodsAttrDict_[idText(attr.attr_id())] =
        idText(attr.goodsAttrList()[static_cast<std::size_t>(row)]->attr_list_id());
    // The choice is stored for the accessory only while the index still finds it in
    // relateGoodsArray.
    if (auto g = menuGoods()) allAttrSelectedDic_[g->goods_id()] = relateGoodsAttrDict_;
    alertRelateGoodsAttrView_->hide();
    // The totals follow the option at once, not at the next tick.
    setRelateGoodsPrice();
}

void GoodsDetailBuying::hideAlertView() {
    // Detaches the menu; relateGoodsSelected attaches it again before the next showing.
    dropDownMenu_->setDataSource({});
    dropDownMenu_->setDelegate({});
}

void GoodsDetailBuying::leave() {
    if (alertRelateGoodsAttrView_->superview()) alertRelateGoodsAttrView_->hide();
}

}  // namespace norvi

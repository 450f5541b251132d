/*
 * Shows one goods type's pages without header or menu, using the shop page's request and row
 * parsing. viewDidLoad wires the single goods section and starts loading; goods_ asks for pages
 * through loadPage, which sends the type set beforehand. requestDone routes the mall reply to
 * applyMall, which hands deal_list to goods_, then reports that the request ended.
 */
#include "affiliate/DistributionShopGoodsController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "affiliate/AffiliateTable.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListRowSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Same read as the shop page; goodsType_ decides which goods it returns.
constexpr auto kShopGoods = ServerCall::read("uc_fx", "mall");

}  // namespace

DistributionShopGoodsController::DistributionShopGoodsController()
    : goods_([this](int page) { loadPage(page); }, AffiliateTable::readShopGoods) {}

DistributionShopGoodsController::~DistributionShopGoodsController() = default;

void DistributionShopGoodsController::loadView() {
    tableView_ = AffiliateTable::make();
    setView(tableView_);
}

void DistributionShopGoodsController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    auto weak = weakSelf<DistributionShopGoodsController>();
    table_ = std::make_shared<SectionTable>();
    // A tap on a row opens nothing here.
    table_->add(AffiliateTable::shopGoods(
        "CellIdentifier0",
        [weak]() -> const PagedRows<DistributionShop>* {
            auto s = weak.lock();
            return s ? &s->goods_ : nullptr;
        },
        nullptr));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    goods_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    goods_.reload();
}

void DistributionShopGoodsController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Later appearances reload page 1; the first skips it, since viewDidLoad has just loaded.
    if (!isFirst_) goods_.askPage(1);
    isFirst_ = false;
}

void DistributionShopGoodsController::loadPage(int page) {
    char number[16];
    // 16 bytes fit any 32-bit int in decimal with its sign.
    std::snprintf(number, sizeof number, "%d", page);
    requests_.send(kShopGoods, {{"type", goodsType_}, {"page", number}});
}

void DistributionShopGoodsController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionShopGoodsController;
    static const ReplyRoutes<C> routes{{{kShopGoods.ctl, kShopGoods.act, &C::applyMall, SignIn::Required}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    // Reported after every reply, even while another request is still out.
    goods_.requestEnded();
}

void DistributionShopGoodsController::applyMall(const nlohmann::json& reply) {
    goods_.acceptListAt(reply, "deal_list");
}

}  // namespace norvi

#include "affiliate/DistributionShopGoodsController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "affiliate/DistributionShopCell.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ListRowSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

constexpr auto kShopGoods = ServerCall::read("uc_fx", "mall");

}  // namespace

DistributionShopGoodsController::DistributionShopGoodsController()
    : goods_([this](int page) { loadPage(page); },
             [](const nlohmann::json& reply) { return readList<DistributionShop>(reply, "deal_list"); }) {}

DistributionShopGoodsController::~DistributionShopGoodsController() = default;

void DistributionShopGoodsController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::main().bounds(), TableView::Style::Plain);
    setView(tableView_);
}

void DistributionShopGoodsController::viewDidLoad() {
    tableView_->setContentInset(EdgeInsets(0, 0, 10, 0));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setBackgroundColor(Color::gray(0.93));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    auto weak = weakSelf<DistributionShopGoodsController>();
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<ListRowSection>(ListRowSection::Rows{
        "CellIdentifier0", DistributionShopCell::kHeight,
        [weak] {
            auto s = weak.lock();
            return s ? static_cast<int>(s->goods_.rowCount()) : 0;
        },
        [](const std::string& id) { return std::make_shared<DistributionShopCell>(TableViewCell::Style::Default, id); },
        [weak](TableViewCell& cell, int row) {
            auto s = weak.lock();
            if (const DistributionShop* item = s ? s->goods_.row(row) : nullptr)
                static_cast<DistributionShopCell&>(cell).setCellContent(*item);
        },
        nullptr}));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    goods_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    goods_.reload();
}

void DistributionShopGoodsController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (!isFirst_) goods_.askPage(1);
    isFirst_ = false;
}

void DistributionShopGoodsController::loadPage(int page) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", page);
    requests_.send(kShopGoods, {{"type", goodsType_}, {"page", number}});
}

void DistributionShopGoodsController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionShopGoodsController;
    static const ReplyRoutes<C> routes{{{kShopGoods.ctl, kShopGoods.act, &C::applyMall, SignIn::Required}},
                                       NoReply::alert()};
    routes.dispatch(*this, reply);
    goods_.requestEnded();
}

void DistributionShopGoodsController::applyMall(const nlohmann::json& reply) {
    goods_.acceptListAt(reply, "deal_list");
}

}  // namespace norvi

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/DistributionShop.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class SectionTable;
class TableView;

// The shop's goods of one type ("0" group-buy deals, "1" mall goods, set before the view loads), paged,
// without header or menu. Nothing in the client opens it.
class DistributionShopGoodsController : public ViewController, public HttpDelegate {
public:
    DistributionShopGoodsController();
    ~DistributionShopGoodsController() override;
    std::string className() const override { return "DistributionShopGoodsController"; }

    const std::string& goodsType() const { return goodsType_; }
    void setGoodsType(std::string v) { goodsType_ = std::move(v); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    const PagedRows<DistributionShop>& goods() const { return goods_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

private:
    void loadPage(int page);
    void applyMall(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<DistributionShop> goods_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::string goodsType_ = "0";
    bool isFirst_ = true;
};

}  // namespace norvi

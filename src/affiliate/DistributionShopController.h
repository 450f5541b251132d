#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/DistributionShop.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "widgets/JJTopMenuViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class Label;
class SectionTable;
class ShopBackground;
class TableView;
class View;

// The signed-in member's shop page, "<name>的小店": the background picture (a tap replaces it with a photo),
// the avatar and name, the menu "团购精品" (type 0) / "商城热销" (type 1) and that type's goods, paged; a row
// opens the goods detail. Inside the affiliate centre it hides the centre's tab bar while it is on top.
class DistributionShopController : public ViewController, public HttpDelegate, public JJTopMenuDelegate {
public:
    DistributionShopController();
    ~DistributionShopController() override;
    std::string className() const override { return "DistributionShopController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void topMenu(JJTopMenuViewController& menu, std::uint64_t didSelectMenuItemAtIndex) override;

    const PagedRows<DistributionShop>& goods() const { return goods_; }
    const std::string& goodsType() const { return goodsType_; }
    const std::string& fxMallBg() const { return fxMallBg_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& topImgView() const { return topImgView_; }
    const std::shared_ptr<Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<JJTopMenuViewController>& menuVC() const { return menuVC_; }
    const std::shared_ptr<ShopBackground>& background() const { return background_; }

private:
    void loadPage(int page);
    void applyMall(const nlohmann::json& reply);
    void initMyView();
    void openGoods(int row);

    ScreenRequests requests_;
    PagedRows<DistributionShop> goods_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::string goodsType_ = "0";
    std::string fxMallBg_;
    bool isFirst_ = true;
    std::shared_ptr<ImageView> topImgView_;
    std::shared_ptr<View> memberRow_;
    std::shared_ptr<ImageView> headImgView_;
    std::shared_ptr<Label> userNameLabel_;
    std::shared_ptr<JJTopMenuViewController> menuVC_;
    ActionOverlay overlay_;
    std::shared_ptr<ShopBackground> background_;
};

}  // namespace norvi

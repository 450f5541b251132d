#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/MyDistribution.h"
#include "affiliate/MyDistributionCell.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class Button;
class FDAlertView;
class ImageView;
class Label;
class SectionTable;
class ShopBackground;
class TableView;
class UMShare;
class View;

// The affiliate centre's first tab, "我的": the shop's header (background picture, avatar, name, the
// commission earned, the "我的小店" button with the shop's QR panel) and the member's affiliate goods, paged,
// each with the actions its state allows (take off sale, put back, delete, share). The bar's right button
// shares the shop; a tap on the background replaces it with a photo.
class MyDistributionController : public ViewController,
                                 public HttpDelegate,
                                 public MyDistributionCellDelegate,
                                 public AlertViewDelegate {
public:
    MyDistributionController();
    ~MyDistributionController() override;
    std::string className() const override { return "MyDistributionController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void leftBtn(const std::string& rowStr) override;
    void rightBtn(const std::string& rowStr) override;
    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

    // The navigation bar's buttons and the member row's.
    void back();
    void shareShop();
    void showShopPanel();
    void openShopPage();

    // The shop page's address with the session of the moment.
    static std::string shopAddress();

    const PagedRows<MyDistribution>& goods() const { return goods_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& topImgView() const { return topImgView_; }
    const std::shared_ptr<Label>& commissionLabel() const { return commissionLabel_; }
    const std::shared_ptr<Button>& nameBtn() const { return nameBtn_; }
    const std::shared_ptr<FDAlertView>& shopPanel() const { return shopPanel_; }
    const std::shared_ptr<UMShare>& share() const { return share_; }
    const std::shared_ptr<ShopBackground>& background() const { return background_; }
    const std::string& shareMallUrl() const { return shareMallUrl_; }

private:
    void loadPage(int page);
    void applyMyFx(const nlohmann::json& reply);
    void applyAction(const nlohmann::json& reply);
    void buildHeader();
    void buildTable();
    void sendOnChosen(const char* act);
    void openShare(const std::string& url, const std::string& text, const std::string& imageUrl);

    ScreenRequests requests_;
    PagedRows<MyDistribution> goods_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    bool isFirst_ = true;

    std::string userName_;
    std::string userAvatar_;
    std::string shareMallUrl_;
    std::string fxMallBg_;
    std::string shareMallQrcode_;

    std::shared_ptr<ImageView> topImgView_;
    std::shared_ptr<View> memberRow_;
    std::shared_ptr<ImageView> headImgView_;
    std::shared_ptr<Button> nameBtn_;
    std::shared_ptr<Label> commissionLabel_;
    std::shared_ptr<FDAlertView> shopPanel_;

    std::optional<MyDistribution> chosen_;
    std::shared_ptr<AlertView> effectAlert_;
    std::shared_ptr<AlertView> deleteAlert_;
    ActionOverlay overlay_;
    std::shared_ptr<UMShare> share_;
    std::shared_ptr<ImageLoader::Load> shareImageLoad_;
    std::shared_ptr<ShopBackground> background_;
};

}  // namespace norvi

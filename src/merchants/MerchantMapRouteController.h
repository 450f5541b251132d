#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlaceLocator.h"
#include "merchants/RouteState.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/services/RouteSearch.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class Merchant;
class SectionTable;
class TableView;
class View;

// Routes between the user and a destination (a store, or a point chosen on the nearby map) in three modes:
// transit, driving and walking. The two ends can be swapped; each row opens the route on a map. The screen
// sends no server request and stores nothing.
//
// The list only ever holds routes of the chosen mode: a search in a newly chosen mode empties it when it
// starts, and a result that arrives for a mode no longer chosen is dropped.
class MerchantMapRouteController : public ViewController, public RouteSearchDelegate, public PlaceLocatorDelegate {
public:
    static constexpr int kTransit = RouteType::kTransit;
    static constexpr int kDriving = RouteType::kDriving;
    static constexpr int kWalking = RouteType::kWalking;
    static constexpr const char* kTooCloseText = "商家距离很近，建议步行";
    static constexpr const char* kNotFoundLine = "抱歉，未找到结果";

    MerchantMapRouteController();
    ~MerchantMapRouteController() override;
    std::string className() const override { return "MerchantMapRouteController"; }

    // 0: the destination is `merchant`; any other value: `xpoint`, `ypoint` and `merchantAddress`.
    std::int32_t typeStr() const { return typeStr_; }
    void setTypeStr(std::int32_t v) { typeStr_ = v; }
    const std::shared_ptr<Merchant>& merchant() const { return merchant_; }
    void setMerchant(std::shared_ptr<Merchant> v) { merchant_ = std::move(v); }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    const std::optional<std::string>& merchantAddress() const { return merchantAddress_; }
    void setMerchantAddress(std::optional<std::string> v) { merchantAddress_ = std::move(v); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The mode buttons: choose the mode and search.
    void transitAction();
    void drivingAction();
    void walkAction();
    // Swaps the ends and searches again in the current mode.
    void changeAction();
    void setupRefresh();
    // The list's pull-down: shows the indicator only; the next result ends it.
    void headerRereshing();
    // Opens the route of the row on the route map.
    void openRoute(int row);

    std::int32_t routeType() const { return state_->routeType; }
    std::int32_t changePosition() const { return changePosition_; }
    float xPoint() const { return xPoint_; }
    float yPoint() const { return yPoint_; }
    const std::vector<RouteLine>& transitRouteArray() const { return state_->routes; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<Button>& startButton() const { return startButton_; }
    const std::shared_ptr<Label>& destinationLabel() const { return destinationLabel_; }
    const std::shared_ptr<Button>& transitBtn() const { return transitBtn_; }
    const std::shared_ptr<Button>& drivingBtn() const { return drivingBtn_; }
    const std::shared_ptr<Button>& walkBtn() const { return walkBtn_; }

    void onGetTransitRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) override;
    void onGetDrivingRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) override;
    void onGetWalkingRouteResult(RouteSearch&, const RouteSearchResult& result, int errorCode) override;
    void onGetReverseGeoCodeResult(const ReverseGeocodeResult& result);

private:
    void buildEnds(double width);
    void buildModeButtons(double width);
    void placeEnds();
    void chooseMode(std::int32_t mode);
    void search();
    void routeResult(std::int32_t mode, const RouteSearchResult& result, int errorCode);
    void endRefreshing();

    std::int32_t typeStr_ = 0;
    std::shared_ptr<Merchant> merchant_;
    float xpoint_ = 0;
    float ypoint_ = 0;
    std::optional<std::string> merchantAddress_;

    float xPoint_ = 0;
    float yPoint_ = 0;
    // The mode and its routes, shared with the list's section, which reads them.
    std::shared_ptr<RouteListState> state_ = std::make_shared<RouteListState>();
    std::int32_t changePosition_ = 0;
    // Whether the screen hears results (it does while it is shown).
    bool listening_ = false;

    std::shared_ptr<RouteSearch> routeSearch_;
    std::shared_ptr<PlaceLocator> locator_;
    std::optional<ReverseGeocoder::RequestId> geocoding_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<View> positionBottomView_;
    std::shared_ptr<Button> startButton_;
    std::shared_ptr<Label> destinationLabel_;
    std::shared_ptr<Button> transitBtn_;
    std::shared_ptr<Button> drivingBtn_;
    std::shared_ptr<Button> walkBtn_;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/PlaceLocator.h"
#include "core/ScreenRequests.h"
#include "merchants/MapAppSheet.h"
#include "merchants/MapSearch.h"
#include "platform/foundation/Timer.h"
#include "platform/services/MapRect.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class View;

// The map of what is near the user: deals (myType 0), events (1), discount coupons (2) or stores (3) of the
// region the map shows, one pin per item. The lists' map buttons open it with the kind they list.
//
// Loading: the first of the first region change, the first heading and a timer 1.5 s after loading loads;
// while a load is in flight every other trigger is dropped. A region change loads when the visible
// rectangle's origin lies more than 1000 m from the origin of the rectangle last loaded from a region change
// (oldRect), or when that distance cannot be measured; the rectangle becomes the reference only when its
// load is sent, so a change dropped during a load is measured again from the old reference by the next one.
//
// Choosing a pin shows the bottom panel with the item's texts, a route button and the map-app sheet; the
// pin's detail button opens the item's detail screen. A chosen marker that is not one of the pins (the
// user's own) changes nothing.
class NearbyMapController : public ViewController,
                            public HttpDelegate,
                            public MapViewDelegate,
                            public PlaceLocatorDelegate,
                            public ActionSheetDelegate {
public:
    static constexpr double kFirstLoadDelay = 1.5;
    static constexpr double kReloadDistance = 1000;  // metres
    static constexpr const char* kPinReuseIdentifier = "AnnotationViewID";

    NearbyMapController();
    ~NearbyMapController() override;
    std::string className() const override { return "NearbyMapController"; }

    std::int32_t myType() const { return myType_; }
    void setMyType(std::int32_t v) { myType_ = v; }

    // Requests the items of the current bounds unless a load is in flight; answers whether it was sent.
    bool loadNetData(bool showProgress);
    void backAction();
    void locateAction();
    void routeAction();
    void phoneMapsAction();
    // The detail button of the pin whose item is at the index.
    void myShowDetailsMethod(std::int64_t tag);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView& map,
                                                         const std::shared_ptr<MapAnnotation>& a) override;
    void didSelectAnnotation(MapView& map, const std::shared_ptr<MapAnnotation>& a) override;
    void regionDidChange(MapView& map, bool animated) override;

    void positionChanged(const Coordinate& position) override;
    void headingChanged(const Coordinate& position, double headingDegrees) override;
    void locatingStarted() override;
    void locatingStopped() override;
    void locatingFailed(int errorCode) override;

    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;

    // For tests and the console.
    const std::shared_ptr<MapView>& myMapView() const { return myMapView_; }
    const std::vector<MapSearch>& items() const { return items_; }
    const MapRect& oldRect() const { return oldRect_; }
    bool isLoading() const { return isLoading_; }
    float latitudeTop() const { return latitudeTop_; }
    float latitudeBottom() const { return latitudeBottom_; }
    float longitudeLeft() const { return longitudeLeft_; }
    float longitudeRight() const { return longitudeRight_; }
    float xPoint() const { return xPoint_; }
    float yPoint() const { return yPoint_; }
    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<Button>& locateButton() const { return locateBtn_; }
    const std::shared_ptr<ActionSheet>& mapAppsSheet() const { return sheet_; }
    const MapAppSheet& mapApps() const { return mapApps_; }

private:
    void buildControls();
    std::shared_ptr<Button> darkButton(const Rect& frame);
    std::shared_ptr<Button> panelButton(const Rect& frame, const std::string& title, const Color& border);
    void computeBounds();
    void applyItems(const nlohmann::json& reply);
    void followUser();

    std::int32_t myType_ = 0;
    ScreenRequests requests_;
    std::shared_ptr<PlaceLocator> locator_;
    std::shared_ptr<MapView> myMapView_;
    std::vector<MapSearch> items_;
    float latitudeTop_ = 0, latitudeBottom_ = 0, longitudeLeft_ = 0, longitudeRight_ = 0;
    MapRect oldRect_;
    bool isLoading_ = false;
    bool isFirstLocation_ = true;
    bool panelShown_ = false;
    float xPoint_ = 0, yPoint_ = 0;
    MapAppSheet mapApps_;
    std::shared_ptr<ActionSheet> sheet_;
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> addressLabel_;
    std::shared_ptr<Button> locateBtn_;
    DelayedCall firstLoad_;
};

}  // namespace norvi

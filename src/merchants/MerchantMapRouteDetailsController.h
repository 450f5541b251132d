#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/PlaceLocator.h"
#include "merchants/RouteState.h"
#include "platform/foundation/Timer.h"
#include "platform/services/RouteLine.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class GestureRecognizer;
class ImageView;
class Label;
class RouteAnnotation;
class SectionTable;
class TableView;

// One route of the route list on a map: its line, a marker at its start, at its end and at the entrance of
// every step, and a bottom panel with the route's summary that opens onto the list of its steps. The screen
// hides the navigation bar and draws its own back button.
class MerchantMapRouteDetailsController : public ViewController, public MapViewDelegate, public PlaceLocatorDelegate {
public:
    static constexpr double kPanelOpenDelaySeconds = 0.8;
    static constexpr double kPanelAnimationSeconds = 0.5;
    static constexpr double kPanelHeight = 80;

    MerchantMapRouteDetailsController();
    ~MerchantMapRouteDetailsController() override;
    std::string className() const override { return "MerchantMapRouteDetailsController"; }

    // 0 transit, 1 driving, any other value walking; the route of that mode is drawn.
    std::int32_t routeType() const { return state_->routeType; }
    void setRouteType(std::int32_t v) { state_->routeType = v; }
    void setTransitRouteLine(RouteLine v) { state_->transit = std::move(v); }
    void setDrivingRouteLine(RouteLine v) { state_->driving = std::move(v); }
    void setWalkingRouteLine(RouteLine v) { state_->walking = std::move(v); }
    // The route of the current mode.
    const RouteLine& route() const { return state_->route(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backAction();
    // Opens the collapsed panel onto the step list, or collapses the open one.
    void changeBottomViewH();
    // Drags the recognizer's view by its vertical translation, snapping it open or shut at the ends.
    void doHandlePanAction(GestureRecognizer& recognizer);
    std::shared_ptr<MapAnnotationView> getRouteAnnotationView(MapView& mapView,
                                                              const std::shared_ptr<RouteAnnotation>& annotation);
    // The full path of a file of the map service's pictures, or nothing.
    static std::optional<std::string> getMyBundlePath1(const std::string& fileName);

    const std::shared_ptr<MapView>& myMapView() const { return myMapView_; }
    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<Button>& bottomViewTopBtn() const { return bottomViewTopBtn_; }
    const std::shared_ptr<ImageView>& bottomViewTopImg() const { return bottomViewTopImg_; }
    const std::shared_ptr<Label>& routeTitle() const { return routeTitle_; }
    const std::shared_ptr<Label>& routeMessage() const { return routeMessage_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<GestureRecognizer>& panRecognizer() const { return pan_; }
    double bottomViewOriY() const { return bottomViewOriY_; }
    std::int32_t bottomViewTag() const { return bottomViewTag_; }

    std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) override;
    std::shared_ptr<MapOverlayView> viewForOverlay(MapView&, const std::shared_ptr<MapOverlay>&) override;
    void calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) override;
    void positionChanged(const Coordinate& position) override;
    void headingChanged(const Coordinate& position, double headingDegrees) override;

private:
    void buildPanel(double width, double height);
    void fillSummary();
    void addMarkers();
    void addLine();

    // The mode and the routes, shared with the step list's section, which reads them.
    std::shared_ptr<RouteMapState> state_ = std::make_shared<RouteMapState>();

    std::shared_ptr<MapView> myMapView_;
    std::shared_ptr<PlaceLocator> locator_;
    bool locatingStarted_ = false;
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<Button> bottomViewTopBtn_;
    std::shared_ptr<ImageView> bottomViewTopImg_;
    std::shared_ptr<Label> routeTitle_;
    std::shared_ptr<Label> routeMessage_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<GestureRecognizer> pan_;
    double bottomViewOriY_ = 0;
    std::int32_t bottomViewTag_ = 0;
    DelayedCall panelCall_;
};

}  // namespace norvi

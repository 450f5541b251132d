#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PlaceLocator.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class MapPinAnnotationView;
class Merchant;

// The map of one store, from which the user plans a route to it or hands the trip to a map app. The store
// detail opens it from the store's address. The screen hides the navigation bar and draws its own back
// button; it sends no request and stores nothing.
class MerchantMapController : public ViewController,
                              public MapViewDelegate,
                              public PlaceLocatorDelegate,
                              public ActionSheetDelegate {
public:
    // The store's pin drops a moment after the map opens.
    static constexpr double kPinDelaySeconds = 1.0;

    MerchantMapController();
    ~MerchantMapController() override;
    std::string className() const override { return "MerchantMapController"; }

    // The store the map shows.
    const std::shared_ptr<Merchant>& merchant() const { return merchant_; }
    void setMerchant(std::shared_ptr<Merchant> v) { merchant_ = std::move(v); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backAction();
    // Centres the map on the user's last known position and shows it.
    void locateAction();
    // The route list to this store.
    void routeAction();
    // The sheet of the map apps the phone has.
    void phoneMapsAction();
    // The store's pin.
    void setMerchantIcon();

    const std::shared_ptr<MapView>& myMapView() const { return myMapView_; }
    const std::vector<std::string>& myPhoneMapsArray() const { return myPhoneMapsArray_; }
    const std::shared_ptr<ActionSheet>& mapsSheet() const { return mapsSheet_; }
    bool isPinPending() const { return pinCall_.isPending(); }

    // The map.
    std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) override;
    void calloutTapped(MapView&, const std::shared_ptr<MapAnnotation>&) override;
    // The phone's position.
    void positionChanged(const Coordinate& position) override;
    void headingChanged(const Coordinate& position, double headingDegrees) override;
    void locatingStarted() override;
    void locatingStopped() override;
    void locatingFailed(int errorCode) override;
    // The sheet.
    void clickedButtonAtIndex(ActionSheet&, int buttonIndex) override;

private:
    void buildControls();
    void buildPanel(double width, double height);

    std::shared_ptr<Merchant> merchant_;
    std::shared_ptr<MapView> myMapView_;
    std::shared_ptr<PlaceLocator> locator_;
    std::shared_ptr<MapPinAnnotationView> pinView_;
    std::vector<std::string> myPhoneMapsArray_;
    std::shared_ptr<ActionSheet> mapsSheet_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> addressLabel_;
    DelayedCall pinCall_;
};

}  // namespace norvi

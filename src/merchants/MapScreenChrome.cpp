/*
 * Builds the pieces the full-screen map screens share and keeps the map and the locating in step
 * with the screen showing and hiding. A screen calls addMap and locator once while building its
 * view, then calls appearing and disappearing in pairs. disappearing clears the map's delegate and
 * stops locating, so appearing must pass the delegate again.
 */
#include "merchants/MapScreenChrome.h"

#include "core/PlaceLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace norvi {

std::shared_ptr<MapView> MapScreenChrome::addMap(View& root, std::weak_ptr<MapViewDelegate> delegate) {
    auto map = std::make_shared<MapView>(Screen::main().bounds());
    root.addSubview(map);
    map->setDelegate(std::move(delegate));
    map->setZoomLevel(16);
    map->setShowsUserLocation(false);
    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    return map;
}

std::shared_ptr<PlaceLocator> MapScreenChrome::locator(std::weak_ptr<PlaceLocatorDelegate> delegate) {
    auto locator = std::make_shared<PlaceLocator>(std::move(delegate), PlaceLocator::AtStop::DropAnswers);
    locator->setTakesPlaces(false);
    return locator;
}

std::shared_ptr<Button> MapScreenChrome::backButton(std::function<void()> onTap) {
    // An x of -3 puts the button's left edge 3 points past the screen's edge.
    auto back = std::make_shared<Button>(Rect(-3, 20, 50, 35));
    back->setTitle(std::string("《"), ControlState::Normal);
    back->setTitleColor(Color::white(), ControlState::Normal);
    back->titleLabel()->setFont(Font::systemFont(15));
    back->setBackgroundColor(Color::gray(20.0 / 255.0, 0.8));
    back->setCornerRadius(3);
    // onTap is moved into the lambda, so the button owns the callback; the tapped Control is
    // ignored.
    back->addTarget([onTap = std::move(onTap)](Control&) { onTap(); }, ControlEvent::TouchUpInside);
    return back;
}

void MapScreenChrome::stylePanel(View& panel) {
    panel.setBackgroundColor(Color::white());
    panel.setBorderWidth(0.6);
    panel.setBorderColor(Color::gray(0.5, 0.4));
    panel.setShadowOffset(Size(0, -4));
    panel.setShadowOpacity(0.8);
    panel.setShadowColor(Color::gray(0.196, 0.3));
}

void MapScreenChrome::appearing(ViewController& screen, MapView& map, std::weak_ptr<MapViewDelegate> delegate) {
    if (auto nav = screen.navigationController()) nav->setNavigationBarHidden(true, true);
    map.viewWillAppear();
    map.setDelegate(std::move(delegate));
}

void MapScreenChrome::disappearing(ViewController& screen, MapView& map, PlaceLocator& locator) {
    if (auto nav = screen.navigationController()) nav->setNavigationBarHidden(false, true);
    map.viewWillDisappear();
    // An empty weak pointer, so the hidden map calls back no screen.
    map.setDelegate({});
    locator.stopLocation();
    map.setShowsUserLocation(false);
}

}  // namespace norvi

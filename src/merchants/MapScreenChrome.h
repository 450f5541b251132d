#pragma once

#include <functional>
#include <memory>

namespace norvi {

class Button;
class MapView;
class MapViewDelegate;
class PlaceLocator;
class PlaceLocatorDelegate;
class View;
class ViewController;

// What the full-screen map screens (the merchant map, the route map) share: the dark back button over the
// map, the look of their bottom panel, and how the map and the locating follow the screen's appearing and
// going.
class MapScreenChrome {
public:
    // A full-screen map under the screen's controls, at street zoom, following the user without showing them
    // until asked.
    static std::shared_ptr<MapView> addMap(View& root, std::weak_ptr<MapViewDelegate> delegate);
    // The screen's locating: it follows the phone; the place it is in is the lists' business.
    static std::shared_ptr<PlaceLocator> locator(std::weak_ptr<PlaceLocatorDelegate> delegate);
    // "《" at the top left, white on dark grey, running onTap.
    static std::shared_ptr<Button> backButton(std::function<void()> onTap);
    // White with a light border and a shadow cast upwards.
    static void stylePanel(View& panel);
    // Hides the navigation bar, tells the map and makes the delegate its delegate again.
    static void appearing(ViewController& screen, MapView& map, std::weak_ptr<MapViewDelegate> delegate);
    // Shows the navigation bar, tells the map, detaches its delegate, stops locating and hides the user.
    static void disappearing(ViewController& screen, MapView& map, PlaceLocator& locator);
};

}  // namespace norvi

/*
 * Offers and opens driving directions to a merchant in a map app. availableTitles probes each app
 * with canOpenURL, and open matches the chosen title back to one route: the system maps app
 * through SystemMaps directly, or Baidu Map and Amap through a formatted address that is escaped
 * and opened. In every route ypoint fills the store's latitude and xpoint its longitude. Baidu
 * starts from the user's position in GlobalVariables; Amap gets only the store, shifted by the
 * header's offsets.
 */
#include "merchants/MapAppHandoff.h"

#include <cstdio>

#include "core/GlobalVariables.h"
#include "merchants/Merchant.h"
#include "platform/services/SystemMaps.h"
#include "platform/services/UrlParts.h"
#include "platform/ui/Application.h"

namespace norvi {

std::vector<std::string> MapAppHandoff::availableTitles() {
    const auto& app = Application::shared();
    std::vector<std::string> titles;
    // The probes run in the sheet's order: system maps, then Baidu Map, then Amap.
    if (app.canOpenURL(SystemMaps::kProbeAddress)) titles.emplace_back(kSystemMapsTitle);
    if (app.canOpenURL(kBaiduProbe)) titles.emplace_back(kBaiduMapTitle);
    if (app.canOpenURL(kAmapProbe)) titles.emplace_back(kAmapTitle);
    return titles;
}

std::string MapAppHandoff::baiduAddress(float myLatitude, float myLongitude, float storeLatitude,
                                        float storeLongitude) {
    char text[512];
    // The floats are widened to double for %f, which prints six decimals, e.g. 31.2f prints as
    // 31.200001.
    std::snprintf(text, sizeof text,
                  "baidumap://map/direction?origin=latlng:%f,%f|name:我的位置&destination=latlng:%f,%f|name:终点"
                  "&mode=driving",
                  static_cast<double>(myLatitude), static_cast<double>(myLongitude), static_cast<double>(storeLatitude),
                  static_cast<double>(storeLongitude));
    return text;
}

std::string MapAppHandoff::amapAddress(float storeLatitude, float storeLongitude) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "iosamap://navi?sourceApplication=%s&backScheme=%s&poiname=%s&lat=%f&lon=%f&dev=1&style=2",
                  "app name", "gaodemap", "终点", static_cast<double>(storeLatitude) + kAmapLatitudeOffset,
                  static_cast<double>(storeLongitude) + kAmapLongitudeOffset);
    return text;
}

bool MapAppHandoff::open(const std::string& title, const Merchant& merchant) {
    if (title == kSystemMapsTitle) {
        // ypoint goes first here, as it fills the latitude slot in the other two addresses.
        const Coordinate store{merchant.ypoint(), merchant.xpoint()};
        SystemMaps::shared().openMaps({SystemMaps::currentLocation(), SystemMaps::place(store, "to name")},
                                      {SystemMaps::kDirectionsModeDriving, true});
        return true;
    }
    std::string address;
    if (title == kBaiduMapTitle) {
        const auto& app = GlobalVariables::sharedInstance();
        // The start is the position stored in GlobalVariables, not a fresh location fix.
        address = baiduAddress(app.latitude(), app.longitude(), merchant.ypoint(), merchant.xpoint());
    } else if (title == kAmapTitle) {
        address = amapAddress(merchant.ypoint(), merchant.xpoint());
    } else {
        // An unknown title opens nothing and reports false.
        return false;
    }
    // The raw addresses carry Chinese names and '|', so they pass through UrlParts::escapeAddress
    // before opening.
    Application::shared().openURL(UrlParts::escapeAddress(address));
    return true;
}

}  // namespace norvi

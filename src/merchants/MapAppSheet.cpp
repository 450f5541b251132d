/*
 * Finds which map apps the phone can open, lists them on a sheet and opens the chosen one with
 * driving directions. probe fills titles_ in a fixed order, makeSheet adds one button per title
 * and then the cancel button, and handOff maps the tapped index back onto titles_. Because of that
 * mapping, probe must not run again between showing a sheet and handling its tap. The phone's own
 * maps get a directions launch, while Baidu Map and Amap each get an address that is escaped and
 * opened.
 */
#include "merchants/MapAppSheet.h"

#include <cstdio>

#include "platform/services/SystemMaps.h"
#include "platform/services/UrlParts.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"

namespace norvi {

namespace {
constexpr const char* kBaiduMapProbe = "baidumap://map/";
constexpr const char* kAmapProbe = "iosamap://";

// Formats up to four doubles into a 512-byte buffer, terminator included, and longer text is cut
// off; formats with fewer conversions ignore the extra values. Each %f prints six decimals, so a
// float latitude 31.2, widened to 31.2000007629…, is written as 31.200001.
std::string mapAppFormat(const char* format, double a, double b, double c = 0, double d = 0) {
    char text[512];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}
}  // namespace

void MapAppSheet::probe() {
    auto& app = Application::shared();
    // Cleared first so that a repeated probe does not list an app twice.
    titles_.clear();
    if (app.canOpenURL(SystemMaps::kProbeAddress)) titles_.emplace_back(kSystemMapsTitle);
    if (app.canOpenURL(kBaiduMapProbe)) titles_.emplace_back(kBaiduMapTitle);
    if (app.canOpenURL(kAmapProbe)) titles_.emplace_back(kAmapTitle);
}

std::shared_ptr<ActionSheet> MapAppSheet::makeSheet(std::weak_ptr<ActionSheetDelegate> delegate) const {
    auto sheet = std::make_shared<ActionSheet>();
    sheet->setDelegate(std::move(delegate));
    for (const auto& title : titles_) sheet->addButtonWithTitle(title);
    // Cancel comes after every title, so its index falls outside titles_ and handOff answers false
    // for it.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(kCancelTitle));
    return sheet;
}

std::string MapAppSheet::baiduMapAddress(float originLatitude, float originLongitude, float destinationLatitude,
                                         float destinationLongitude) {
    return mapAppFormat(
        "baidumap://map/direction?origin=latlng:%f,%f|name:我的位置&destination=latlng:%f,%f|name:终点&mode=driving",
        static_cast<double>(originLatitude), static_cast<double>(originLongitude),
        static_cast<double>(destinationLatitude), static_cast<double>(destinationLongitude));
}

std::string MapAppSheet::amapAddress(float destinationLatitude, float destinationLongitude) {
    return mapAppFormat(
        "iosamap://navi?sourceApplication=app name&backScheme=gaodemap&poiname=终点&lat=%f&lon=%f"
        "&dev=1&style=2",
        static_cast<double>(destinationLatitude) + kAmapLatitudeOffset,
        static_cast<double>(destinationLongitude) + kAmapLongitudeOffset);
}

bool MapAppSheet::handOff(int buttonIndex, float originLatitude, float originLongitude, float destinationLatitude,
                          float destinationLongitude) const {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(titles_.size())) return false;
    const std::string& title = titles_[static_cast<std::size_t>(buttonIndex)];
    // The origin arguments are unused in this branch; the route starts from
    // SystemMaps::currentLocation().
    if (title == kSystemMapsTitle) {
        const Coordinate destination{static_cast<double>(destinationLatitude),
                                     static_cast<double>(destinationLongitude)};
        SystemMaps::LaunchOptions options{SystemMaps::kDirectionsModeDriving, true};
        SystemMaps::shared().openMaps({SystemMaps::currentLocation(), SystemMaps::place(destination, "to name")},
                                      options);
        return true;
    }
    std::string address;
    if (title == kBaiduMapTitle)
        address = baiduMapAddress(originLatitude, originLongitude, destinationLatitude, destinationLongitude);
    else if (title == kAmapTitle)
        address = amapAddress(destinationLatitude, destinationLongitude);
    else
        return false;
    Application::shared().openURL(UrlParts::escapeAddress(address));
    return true;
}

}  // namespace norvi

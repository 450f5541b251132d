#pragma once

#include <string>
#include <vector>

namespace norvi {

class Merchant;

// Handing a trip to a store over to a map app for driving directions: the phone's own maps app, or Baidu
// Map or Amap when they are installed. The titles are the entries of the merchant map's sheet.
class MapAppHandoff {
public:
    static constexpr const char* kSystemMapsTitle = "用iPhone自带地图导航";
    static constexpr const char* kBaiduMapTitle = "用百度地图导航";
    static constexpr const char* kAmapTitle = "用高德地图导航";
    static constexpr const char* kBaiduProbe = "baidumap://map/";
    static constexpr const char* kAmapProbe = "iosamap://";
    // Amap reads positions on another datum: the store is moved by these before it is handed over.
    static constexpr double kAmapLatitudeOffset = -0.00328;
    static constexpr double kAmapLongitudeOffset = -0.01185;

    // The titles of the map apps the phone can open, in the sheet's order.
    static std::vector<std::string> availableTitles();

    // The Baidu Map direction address from the user's position to the store, not yet escaped.
    static std::string baiduAddress(float myLatitude, float myLongitude, float storeLatitude, float storeLongitude);
    // The Amap navigation address to the store, not yet escaped.
    static std::string amapAddress(float storeLatitude, float storeLongitude);

    // Hands the trip to the store over to the app with the title; false for a title that names none.
    static bool open(const std::string& title, const Merchant& merchant);
};

}  // namespace norvi

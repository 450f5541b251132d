#pragma once

#include <memory>
#include <string>
#include <vector>

namespace norvi {

class ActionSheet;
class ActionSheetDelegate;

// The map screens' choice of a map app to drive to a place with: which apps the phone can open, probed in a
// fixed order (the phone's own maps, Baidu Map, Amap), the sheet listing them with "取消" last, and the
// hand-off to the chosen one.
//
// Positions arrive as the 32-bit floats the client keeps and are widened to double before they are written
// with "%f"; Amap's destination is moved by fixed double offsets after widening. The Baidu Map and Amap
// addresses are escaped with UrlParts::escapeAddress before they are opened; whether they open is not read.
class MapAppSheet {
public:
    static constexpr const char* kSystemMapsTitle = "用iPhone自带地图导航";
    static constexpr const char* kBaiduMapTitle = "用百度地图导航";
    static constexpr const char* kAmapTitle = "用高德地图导航";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr double kAmapLatitudeOffset = -0.00328;
    static constexpr double kAmapLongitudeOffset = -0.01185;

    // Asks the phone, in order, which of the apps it can open and keeps their titles.
    void probe();
    const std::vector<std::string>& titles() const { return titles_; }
    // The sheet: one button per title in order, then "取消" (its cancel button).
    std::shared_ptr<ActionSheet> makeSheet(std::weak_ptr<ActionSheetDelegate> delegate) const;

    // The hand-off for the sheet's button: from the stored position (origin) to the destination. An index
    // outside the titles ("取消") does nothing and answers false.
    bool handOff(int buttonIndex, float originLatitude, float originLongitude, float destinationLatitude,
                 float destinationLongitude) const;

    // The addresses before escaping.
    static std::string baiduMapAddress(float originLatitude, float originLongitude, float destinationLatitude,
                                       float destinationLongitude);
    static std::string amapAddress(float destinationLatitude, float destinationLongitude);

private:
    std::vector<std::string> titles_;
};

}  // namespace norvi

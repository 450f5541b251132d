#pragma once

namespace norvi {

// Told what is tapped on a row of the member's coupon list, with the row's number.
class MyYouhuiListItemDelegate {
public:
    virtual ~MyYouhuiListItemDelegate() = default;
    // The coupon's logo.
    virtual void imagePressed(int /*row*/) {}
    // The serial-number button.
    virtual void rightPressed(int /*row*/) {}
};

}  // namespace norvi

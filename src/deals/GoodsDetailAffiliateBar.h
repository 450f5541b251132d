#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace norvi {

class Button;
class TableView;
class View;

// The goods detail's affiliate bar: a white 50-point bar near the bottom of the screen with one orange
// button, "取消分销" while the goods is in the user's affiliate shop and "我要分销" while it may be added.
// Each detail reply says which, or that the bar goes; the table's bottom insets make room for it.
class GoodsDetailAffiliateBar {
public:
    static constexpr double kHeight = 50;
    // The table's bottom insets while the bar shows.
    static constexpr double kTableInset = 60;

    // `tap` runs on a tap of the button. `y` is where the bar sits in the screen's view.
    GoodsDetailAffiliateBar(double width, double y, std::function<void()> tap);
    ~GoodsDetailAffiliateBar();
    GoodsDetailAffiliateBar(const GoodsDetailAffiliateBar&) = delete;
    GoodsDetailAffiliateBar& operator=(const GoodsDetailAffiliateBar&) = delete;

    // The button's title for a reply's "is_my_fx" and "is_fx", or nothing when the bar does not show.
    static const char* titleFor(std::int32_t isMyFx, std::int32_t isFx);
    // Shows the bar on `host` titled for the flags, or takes it away, and sets the table's insets to match.
    void update(std::int32_t isMyFx, std::int32_t isFx, View& host, TableView* table);

    bool isShown() const;
    const std::shared_ptr<View>& fxBottomView() const { return fxBottomView_; }
    const std::shared_ptr<Button>& fxBtn() const { return fxBtn_; }

private:
    std::shared_ptr<View> fxBottomView_;
    std::shared_ptr<Button> fxBtn_;
};

}  // namespace norvi

#pragma once

#include <memory>

namespace norvi {

class SectionTable;
class ShopCartHost;
class View;
struct ShopCartState;

// The cart's four sections on one SectionTable: the lines (0), the phone panel's row (1), the "去结算" row
// (2) and the recommended goods under their head "猜你喜欢" (3). Rows 1 and 2 appear only once the first reply
// has been handled. Every section closes with a clear gap. The sections read the cart's state, are the
// delegates of their rows and hand the rows' taps on to the screen, their host.
class ShopCartSections {
public:
    enum Number { kLines = 0, kPanel = 1, kSettle = 2, kRecommended = 3 };
    static constexpr double kPanelHeight = 180;
    static constexpr double kSettleRowHeight = 60;
    static constexpr double kSectionGap = 10;

    // `recommendedHead` is shown above the recommended goods; `settleButton` is put into the "去结算" row.
    ShopCartSections(std::shared_ptr<const ShopCartState> state, std::weak_ptr<ShopCartHost> host,
                     std::shared_ptr<View> recommendedHead, std::shared_ptr<View> settleButton);
    ~ShopCartSections();
    ShopCartSections(const ShopCartSections&) = delete;
    ShopCartSections& operator=(const ShopCartSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }

private:
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi

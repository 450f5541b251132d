#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace norvi {

class ConfirmOrderHost;
struct ConfirmOrderRowViews;
struct ConfirmOrderState;
class SectionTable;
class ShopCart;
class View;

// The sections of a checkout screen: goods sections first (as many as the screen shows), then the twelve
// that every checkout shares (ConfirmOrderHost::Fixed): a spacer, the address, the delivery way, the
// voucher, the message, a spacer, the payment ways under their head, a spacer, the balance row under its
// head, a spacer, the fee lines and the submit row. The sections read the checkout's state and hand row taps
// to the screen, their host.
class ConfirmOrderSections {
public:
    using Lines = std::vector<std::shared_ptr<ShopCart>>;
    static constexpr double kGoodsRow = 95;
    static constexpr double kRow = 45;
    static constexpr double kSpacer = 10;
    static constexpr double kHead = 40;

    // A section of goods lines (none while `lines` gives nothing); `header`, when given, makes the section's
    // 40-point head each time the table asks for it.
    static void addGoods(SectionTable& table, std::shared_ptr<const ConfirmOrderState> state,
                         std::weak_ptr<ConfirmOrderHost> host, std::function<const Lines*()> lines,
                         std::function<std::shared_ptr<View>()> header);
    // `views` are the views the rows carry.
    static void addFixed(SectionTable& table, std::shared_ptr<const ConfirmOrderState> state,
                         std::weak_ptr<ConfirmOrderHost> host, ConfirmOrderRowViews views);
};

}  // namespace norvi

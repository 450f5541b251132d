#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace norvi {

class ConfirmOrderScreen;
class SectionTable;
class ShopCart;
class View;

// The sections of a checkout screen: goods sections first (as many as the screen shows), then the twelve
// that every checkout shares (ConfirmOrderScreen::Fixed): a spacer, the address, the delivery way, the
// voucher, the message, a spacer, the payment ways under their head, a spacer, the balance row under its
// head, a spacer, the fee lines and the submit row. The sections read the screen's state and hand row taps to
// the screen.
class ConfirmOrderSections {
public:
    using Lines = std::vector<std::shared_ptr<ShopCart>>;
    static constexpr double kGoodsRow = 95;
    static constexpr double kRow = 45;
    static constexpr double kSpacer = 10;
    static constexpr double kHead = 40;

    // A section of goods lines (none while `lines` gives nothing); `header`, when given, makes the section's
    // 40-point head each time the table asks for it.
    static void addGoods(SectionTable& table, std::weak_ptr<ConfirmOrderScreen> screen,
                         std::function<const Lines*()> lines, std::function<std::shared_ptr<View>()> header);
    static void addFixed(SectionTable& table, std::weak_ptr<ConfirmOrderScreen> screen);
};

}  // namespace norvi

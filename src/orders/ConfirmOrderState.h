#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

class ConfirmOrderDeliveryWay;
class ConfirmOrderFeeinfo;
class ConfirmOrderPayWay;
class DeliveryAddr;

// What a checkout shows and sends, in one place: the ways and flags of the last load reply, the buyer's
// choices among them and the totals. ConfirmOrderScreen owns and changes it; the sections only read it.
struct ConfirmOrderState {
    std::vector<std::shared_ptr<ConfirmOrderDeliveryWay>> deliveryWays;
    std::vector<std::shared_ptr<ConfirmOrderPayWay>> payWays;
    std::vector<std::shared_ptr<ConfirmOrderFeeinfo>> fees;
    std::shared_ptr<DeliveryAddr> deliveryAddr;
    std::int32_t deliveryAddressId = 0;
    std::int32_t isScore = 0;
    std::int32_t isDelivery = 0;
    std::int32_t hasAccount = 0;
    std::int32_t hasEcv = 0;
    float accountMoney = 0;
    // The balance as the server wrote it (the money reader's text), for showing it without a float's error.
    std::string accountMoneyText;
    std::int32_t deliveryWayId = 0;
    std::optional<std::string> ecvsn;
    std::optional<std::string> ecvpassword;
    std::int32_t payWayId = 0;
    int paymentTag = -1;
    bool isBalancePayment = false;
    std::int32_t userBalance = 0;
    float needPayPrice = 0;
    // A totals reply for the cart and choices as they stand was accepted. A load reply (the cart again) and
    // every totals request clear it; until it is set again the price is unknown and checkout does not submit.
    bool totalsAccepted = false;
    // The first load has answered.
    bool isLoadFinish = false;
};

}  // namespace norvi

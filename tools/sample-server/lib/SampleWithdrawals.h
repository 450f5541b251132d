#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The sample member's affiliate earnings and withdrawals, answered from what is sent:
// - "sms" "send_sms_code" with `unique` 3 asks for a withdrawal code: a signed-in member gets it on the bound
//   mobile (`mobile` must be that number); the code is the member's SMS code. Every other code request is
//   answered by the data folder's "sms_send_sms_code.json", as before.
// - "uc_fxwithdraw" "save" withdraws: a signed-in member, with a withdrawal code asked for and given as
//   `sms_verify`, a `money` written as a plain positive decimal of at most two decimals and no more than the
//   earnings, and a `type` of "0" (the account balance) or "1" (a bank card, with `bank_name`, `bank_account`
//   and `bank_user`). The earnings go down by the amount, the code is used up and the withdrawal heads the
//   member's log, under review. A refusal says why in `info` and changes nothing.
// - "uc_fxwithdraw" "index" (the earnings line and the withdrawal log): the data folder's page with the
//   member's earnings and, on page 1, the member's new withdrawals first.
void installSampleWithdrawalRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                   std::function<std::string()> origin);

// A reply that carries the earnings (`fxmoney`, or `fx_money` of its `user_data`) for a signed-in member gets the
// member's as they stand. Takes the shop's lock.
void applySampleEarnings(SampleShop& shop, const nlohmann::json& request, nlohmann::json& reply);

}  // namespace norvi

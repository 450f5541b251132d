/*
 * Runs the checkout's address choice on top of the shared address list. Selecting a row sends
 * set_default with that row's id while an overlay covers the view, and a reply with set_status 1
 * pops back to checkout. Replies to the list load and to set_default both arrive in requestDone.
 * It routes each one by ctl and act, ends the reply, and schedules the manage list whenever no
 * address is listed. nextAction opens that list both from the "管理" button and from the delay.
 */
#include "orders/ChoiceDeliveryAddrListController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "orders/DeliveryAddrListController.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "widgets/ScreenButton.h"

namespace norvi {

namespace {

// Changes the user's default address: never cached, on the actions object.
constexpr auto kSetDefault = ServerCall::action("uc_address", "set_default");

}  // namespace

ChoiceDeliveryAddrListController::ChoiceDeliveryAddrListController() = default;
ChoiceDeliveryAddrListController::~ChoiceDeliveryAddrListController() = default;

void ChoiceDeliveryAddrListController::setUpList() {
    navigationItem().setTitle(std::string("选择收货地址"));
    setTableHeight(Screen::main().applicationFrame().height() - 44);
    auto button = ScreenButton::titled(Rect(0, 0, 60, 30), "管理", 16);
    ScreenButton::onTap(*button, weakSelf<ChoiceDeliveryAddrListController>(),
                        &ChoiceDeliveryAddrListController::nextAction);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(button));
}

void ChoiceDeliveryAddrListController::didSelectAddr(const DeliveryAddr& addr) {
    // The numeric id is sent as decimal text: 42 is sent as "42".
    setDefault(std::to_string(addr.addr_id()));
}

void ChoiceDeliveryAddrListController::setDefault(const std::string& addrId) {
    // The overlay stays until requestDone reports the reply to it; it is set to leave the view
    // once hidden.
    overlay_.show(view()).setRemoveFromSuperViewOnHide(true);
    requests_.send(kSetDefault, {{"id", addrId}});
}

void ChoiceDeliveryAddrListController::nextAction() {
    // Only from the top of its stack: a list that has left its stack, or lies under another screen, opens
    // nothing.
    auto nav = navigationController();
    if (!nav || nav->topViewController().get() != this) return;
    nav->pushViewController(std::make_shared<DeliveryAddrListController>(), true);
}

void ChoiceDeliveryAddrListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The route table is static, so it is built once and shared by every instance; each reply is
    // matched on its ctl and act.
    static const ReplyRoutes<ChoiceDeliveryAddrListController> routes{
        {{kAddrList.ctl, kAddrList.act, &ChoiceDeliveryAddrListController::applyChoiceList},
         {kSetDefault.ctl, kSetDefault.act, &ChoiceDeliveryAddrListController::applySetDefault,
          SignIn::TellingLoginInfo}},
        NoReply::alert()};
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    replyEnded();
    // The check runs after dispatch, so a list reply that has just emptied addrArray counts. It
    // also runs after a set_default reply, scheduling the manage list again while the list is
    // empty.
    if (addrArray().empty()) {
        auto weak = weakSelf<ChoiceDeliveryAddrListController>();
        // The callback holds the screen weakly: a screen gone before the delay ends opens nothing,
        // and nextAction still requires the list to be on top.
        openManageList_.start(kEmptyListDelay, [weak] {
            if (auto self = weak.lock()) self->nextAction();
        });
    }
}

void ChoiceDeliveryAddrListController::applyChoiceList(const nlohmann::json& reply) { applyList(reply); }

void ChoiceDeliveryAddrListController::applySetDefault(const nlohmann::json& reply) {
    // Any set_status other than 1 keeps the user on the list.
    if (toInt(reply, "set_status") != 1) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace norvi

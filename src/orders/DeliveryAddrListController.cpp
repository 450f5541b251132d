/*
 * Runs the manage-address list. setUpList titles the screen, sizes the table and builds the add
 * bar with its centred button. It does not put the bar on screen. requestDone routes the list
 * reply to applyManagedList, which fills the rows and then either adds the bar or removes it,
 * resizing the table to match. Tapping a row or the add button pushes the address editor, with a
 * copy of that row's address or with none, and sets this controller as the editor's update
 * delegate.
 */
#include "orders/DeliveryAddrListController.h"

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReplyRoutes.h"
#include "core/SysConfig.h"
#include "core/Theme.h"
#include "orders/DeliveryAddrController.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "widgets/ScreenButton.h"

namespace norvi {

namespace {

// The add bar and the table share the screen below the navigation bar: the bar takes 50 points.
constexpr double kBarsWithAddBar = 94;
// Without the add bar the table keeps those 50 points: with a 548-point application frame it gets
// 504 instead of 454.
constexpr double kBarsWithoutAddBar = 44;

}  // namespace

DeliveryAddrListController::DeliveryAddrListController() = default;
DeliveryAddrListController::~DeliveryAddrListController() = default;

void DeliveryAddrListController::setUpList() {
    navigationItem().setTitle(std::string("管理收货地址"));
    const double w = Screen::main().bounds().width();
    const double appHeight = Screen::main().applicationFrame().height();
    setTableHeight(appHeight - kBarsWithAddBar);

    // The bar's top is the table's height, so the bar and the table fill the space together. It is
    // built here but only joins the view in applyManagedList.
    addNewAddrView_ = std::make_shared<View>(Rect(0, appHeight - kBarsWithAddBar, w, 50));
    addNewAddrView_->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect(0, 0, w, 0.5));
    line->setBackgroundColor(Theme::hairline());
    addNewAddrView_->addSubview(line);
    addNewAddrBtn_ = ScreenButton::titled(Rect((w - 150) / 2, 10, 150, 30), "添加新地址", 15);
    addNewAddrBtn_->setBackgroundColor(Theme::accent());
    addNewAddrBtn_->setCornerRadius(15);
    ScreenButton::onTap(*addNewAddrBtn_, weakSelf<DeliveryAddrListController>(),
                        &DeliveryAddrListController::addNewAddrAction);
    addNewAddrView_->addSubview(addNewAddrBtn_);
}

void DeliveryAddrListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once and shared by every instance, since it holds member pointers rather than any one
    // controller.
    static const ReplyRoutes<DeliveryAddrListController> routes{
        {{kAddrList.ctl, kAddrList.act, &DeliveryAddrListController::applyManagedList}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs whatever the routes did with the reply, so the end-of-reply step is never skipped.
    replyEnded();
}

void DeliveryAddrListController::applyManagedList(const nlohmann::json& reply) {
    applyList(reply);
    const double appHeight = Screen::main().applicationFrame().height();
    const bool onlyOne = GlobalVariables::sharedInstance().sysCfg().only_one_delivery() == 1;
    // Only a user who already has an address loses the bar under only_one_delivery. An empty list
    // keeps it, so the first address can still be added.
    if (!addrArray().empty() && onlyOne) {
        addNewAddrView_->removeFromSuperview();
        setTableHeight(appHeight - kBarsWithoutAddBar);
    } else {
        // The superview check keeps repeated replies from adding the bar twice. A bar removed
        // earlier comes back once the list or the setting no longer calls for hiding it.
        if (!addNewAddrView_->superviewPointer()) view()->addSubview(addNewAddrView_);
        setTableHeight(appHeight - kBarsWithAddBar);
    }
}

// A null address opens an empty editor for a new address.
void DeliveryAddrListController::addNewAddrAction() { openEditor(nullptr); }

void DeliveryAddrListController::didSelectAddr(const DeliveryAddr& addr) {
    // The editor gets its own heap copy of the row's record, not the row itself.
    openEditor(std::make_shared<DeliveryAddr>(addr));
}

void DeliveryAddrListController::openEditor(std::shared_ptr<DeliveryAddr> addr) {
    auto nav = navigationController();
    // With no navigation controller there is nowhere to push, so nothing opens.
    if (!nav) return;
    auto editor = std::make_shared<DeliveryAddrController>();
    editor->setDeliveryAddr(std::move(addr));
    // Accepted saves in the editor are reported back to this list through
    // DeliveryAddrUpdatedDelegate.
    editor->setDelegate(weakSelf<DeliveryAddrUpdatedDelegate>());
    nav->pushViewController(editor, true);
}

}  // namespace norvi

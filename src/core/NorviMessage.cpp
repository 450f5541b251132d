/*
 * Shows messages to the user in three ways: an immediate system alert, a text HUD over a view that
 * hides itself after a delay, and alerts built by queuedAlert and handed to the shared AlertQueue.
 */
#include "core/NorviMessage.h"

#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"

namespace norvi {

namespace {
// The button kind the alert queue styles as its default (confirming) button.
constexpr int kQueueDefaultButton = 2;
// The button kind used for the confirmation's cancel button.
constexpr int kQueueCancelButton = 0;

// Builds a bare 300 by 200 alert holding the message and no buttons, so callers add their buttons
// before queuing it.
std::shared_ptr<AlertView> queuedAlert(const std::string& message) {
    auto alert = std::make_shared<AlertView>();
    alert->setFrame(Rect(0, 0, 300, 200));
    alert->setMessage(message);
    return alert;
}
}  // namespace

void NorviMessage::alert(const std::string& message) {
    auto view = std::make_shared<AlertView>(std::string("温馨提示"), message, std::weak_ptr<AlertViewDelegate>(),
                                            std::string("知道了"), std::vector<std::string>{});
    view->show();
}

void NorviMessage::alertMesssageNoBtn(const std::string& message, const std::shared_ptr<View>& view) {
    alertMesssageNoBtn(message, view, 2);
}

void NorviMessage::alertMesssageNoBtn(const std::string& message, const std::shared_ptr<View>& view,
                                      std::int32_t afterDelay) {
    // Without a view there is nothing to attach the note to, so nothing is shown.
    if (!view) return;
    auto hud = ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(message);
    hud->setMargin(12);
    // The note is removed from its parent once hidden, so repeated notes do not stay behind.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, static_cast<double>(afterDelay));
}

void NorviMessage::alertOneBtn(const std::string& message) {
    auto alert = queuedAlert(message);
    alert->addButton("确定", kQueueDefaultButton);
    AlertQueue::shared().add(alert);
}

std::shared_ptr<AlertView> NorviMessage::alertYesAndNO(const std::string& message, Block yesBlock, Block noBlock) {
    auto alert = queuedAlert(message);
    int cancel = alert->addButton("取消", kQueueCancelButton, [noBlock = std::move(noBlock)](AlertView&, int) {
        if (noBlock) noBlock();
    });
    // The index that addButton returned marks this button as the alert's cancel button.
    alert->setCancelButtonIndex(cancel);
    alert->addButton("确定", kQueueDefaultButton, [yesBlock = std::move(yesBlock)](AlertView&, int) {
        if (yesBlock) yesBlock();
    });
    AlertQueue::shared().add(alert);
    return alert;
}

}  // namespace norvi

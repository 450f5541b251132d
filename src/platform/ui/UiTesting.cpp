/*
 * Resets each shared piece of UI state in turn: visible alerts, the alert queue and action sheets
 * first, then the application, the screen, focus and keyboard, the bar appearances and the
 * animation log.
 */
#include "platform/ui/UiTesting.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace norvi {

void resetUiStateForTesting() {
    AlertView::dismissAllForTesting();
    AlertQueue::shared().resetForTesting();
    ActionSheet::dismissAllForTesting();
    Application::shared().resetForTesting();
    Screen::main().resetForTesting();
    // Only empties the first-responder slot; dropFirstResponder does not run, so the keyboard is
    // reset by the next call, not hidden here.
    View::resetFirstResponderForTesting();
    Keyboard::resetForTesting();
    NavigationBar::resetAppearanceForTesting();
    BarButtonItem::resetAppearanceForTesting();
    TabBar::resetAppearanceForTesting();
    ViewAnimation::resetForTesting();
}

}  // namespace norvi

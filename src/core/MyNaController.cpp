/*
 * Applies the client's navigation-bar look through the shared appearance proxies once per process,
 * guarded by a file-level flag that every constructor checks, so only the first construction
 * writes them. Tests clear the flag so the next construction writes the look again. A separate
 * helper restyles the title of one screen's bar, and it does so only once that screen sits inside
 * a navigation stack.
 */
#include "core/MyNaController.h"

#include "core/MyTool.h"
#include "core/Theme.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {
// Shared by every instance; it is set before the proxies are written, so the look is applied once
// until resetStylingForTesting clears it.
bool styled = false;
}

MyNaController::MyNaController() { applyStyling(); }

std::shared_ptr<MyNaController> MyNaController::withRoot(const std::shared_ptr<ViewController>& root) {
    return NavigationController::withRootAs<MyNaController>(root);
}

void MyNaController::applyStyling() {
    if (styled) return;
    styled = true;
    auto& bar = NavigationBar::appearance();
    bar.tintColor = Color::white();
    // The bar background is a solid image one screen wide and 64 points high, filled with the
    // accent colour.
    bar.backgroundImage = MyTool::imageWithColor(Theme::accent(), Size(Screen::main().bounds().size.width, 64));
    bar.titleTextAttributes.color = Color::white();
    TextAttributes item;
    item.color = Color::white();
    item.font = Font::systemFont(14);
    BarButtonItem::appearance().titleTextAttributes[ControlState::Normal] = item;
}

void MyNaController::resetStylingForTesting() { styled = false; }

void MyNaController::styleScreenBar(ViewController& screen, bool opaque) {
    screen.setEdgesForExtendedLayout(RectEdge::None);
    auto nav = screen.navigationController();
    // A screen not yet inside a navigation stack only gets its edge setting; the bar title styling
    // is skipped.
    if (!nav) return;
    if (opaque) nav->navigationBar()->setTranslucent(false);
    TextAttributes attributes;
    attributes.color = Color::white();
    attributes.shadowColor = Color::white();
    attributes.font = Font("HelveticaNeue-Bold", 18, true);
    nav->navigationBar()->setTitleTextAttributes(attributes);
}

}  // namespace norvi

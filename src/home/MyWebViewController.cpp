/*
 * Sets up the general in-app browser: a custom back button and a close button on the navigation
 * bar, then the address or content and the title. Back steps through the page history before it
 * leaves the screen; close pops the screen from its navigation controller at once.
 */
#include "home/MyWebViewController.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace norvi {

void MyWebViewController::loadView() { loadScreenFilledByWebView(); }

void MyWebViewController::viewDidLoad() {
    // The button closures hold only a weak reference, so buttons owned by the screen do not keep
    // it alive, and a tap after the screen is gone does nothing.
    auto weak = weakSelf<MyWebViewController>();

    auto back = std::make_shared<Button>(Rect(-5, -5, 28, 28));
    back->setImage(Image::named("ico_back.png"), ControlState::Normal);
    back->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->backAction();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));

    auto close = std::make_shared<Button>(Rect(35, 0, 30, 20));
    close->setTitle(std::string("关闭"), ControlState::Normal);
    close->titleLabel()->setFont(Font::systemFont(15));
    close->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->closeAction();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(close));

    loadAddressOrContent(url(), content());
    navigationItem().setTitle(titleStr());
}

void MyWebViewController::viewWillAppear(bool animated) {
    WebBrowserScreen::viewWillAppear(animated);
    // The system back button stays hidden each time the screen appears, so only the custom left
    // button, which goes back through page history first, is shown.
    navigationItem().setHidesBackButton(true);
}

void MyWebViewController::backAction() {
    if (myWebView() && myWebView()->canGoBack()) {
        myWebView()->goBack();
        return;
    }
    closeAction();
}

void MyWebViewController::closeAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace norvi

/*
 * Makes a white root view the size of the main screen and a web view of the same size at its
 * origin, handing the web view back through the reference.
 */
#include "home/WebPageRoot.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

namespace norvi {

std::shared_ptr<View> WebPageRoot::make(std::shared_ptr<WebView>& webView) {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    webView = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height()));
    root->addSubview(webView);
    return root;
}

}  // namespace norvi

/*
 * Builds a plain viewer whose web view fills the screen bounds and scales pages to fit, then on
 * load styles the bar, sets the title and shows either the address or the HTML content.
 */
#include "home/NewsDetailController.h"

#include "core/MyNaController.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/Font.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace norvi {

void NewsDetailController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    webView_ = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height()));
    webView_->setScalesPageToFit(true);
    root->addSubview(webView_);
    setView(root);
}

void NewsDetailController::viewDidLoad() {
    MyNaController::styleScreenBar(*this, false);
    navigationItem().setTitle(title());
    webView_->setDelegate(std::weak_ptr<WebViewDelegate>(self<NewsDetailController>()));
    // Length counts UTF-16 units: a 10-unit address falls back to the content, an 11-unit one is
    // loaded; with no content the page is empty.
    if (url_ && utf16Length(*url_) > 10) {
        webView_->loadRequest(*url_);
    } else {
        webView_->loadHTMLString(content_.value_or(""));
    }
}

}  // namespace norvi

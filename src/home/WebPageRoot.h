#pragma once

#include <memory>

namespace norvi {

class View;
class WebView;

// The view of the web page screens' interface files: a white screen-sized view filled by a web view.
class WebPageRoot {
public:
    // The root view; the web view is made into `webView`.
    static std::shared_ptr<View> make(std::shared_ptr<WebView>& webView);
};

}  // namespace norvi

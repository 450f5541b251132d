#pragma once

#include <string>

namespace norvi {

class WebView;

// A script shipped among the client's resources, run in a loaded page; its answer is not used.
class PageScript {
public:
    // Reads the resource as UTF-8 text and evaluates it in the page; nothing when the file is missing,
    // unreadable or not UTF-8.
    static void run(WebView& webView, const std::string& resourceName);
};

}  // namespace norvi

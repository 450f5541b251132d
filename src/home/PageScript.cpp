/*
 * Runs a bundled script file in a web page, returning quietly when the file is missing, fails to
 * read, or is not valid UTF-8.
 */
#include "home/PageScript.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/WebView.h"

namespace norvi {

void PageScript::run(WebView& webView, const std::string& resourceName) {
    std::ifstream in(Paths::resource(resourceName), std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return;
    const std::string script = text.str();
    if (!isValidUtf8(script)) return;
    webView.stringByEvaluatingJavaScriptFromString(script);
}

}  // namespace norvi

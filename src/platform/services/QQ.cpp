/*
 * Records every return address handed over, then claims it only by its scheme prefix.
 */
#include "platform/services/QQ.h"

#include "platform/services/UrlParts.h"

namespace norvi {

QQ& QQ::shared() {
    static QQ qq;
    return qq;
}

bool QQ::handleOpenURL(const std::string& url) {
    handled_.push_back(url);
    return UrlParts::scheme(url).rfind("tencent", 0) == 0;
}

}  // namespace norvi

#pragma once

#include <string>
#include <vector>

namespace norvi {

// The QQ sign-in service's handling of return addresses: it claims every address whose scheme begins with
// "tencent" (the scheme QQ opens the client with, "tencent" followed by the application id) and records
// every address it was handed.
class QQ {
public:
    static QQ& shared();
    bool handleOpenURL(const std::string& url);
    const std::vector<std::string>& handledURLs() const { return handled_; }
    void resetForTesting() { handled_.clear(); }

private:
    QQ() = default;
    std::vector<std::string> handled_;
};

}  // namespace norvi

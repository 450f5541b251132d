#pragma once

#include <string>

namespace norvi {

// The phone's operating system version as text ("8.0" unless a test or the console sets another).
class SystemInfo {
public:
    static SystemInfo& shared();
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string v) { systemVersion_ = std::move(v); }
    void resetForTesting() { systemVersion_ = "8.0"; }

private:
    SystemInfo() = default;
    std::string systemVersion_ = "8.0";
};

}  // namespace norvi

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace norvi {

// The phone's system facts the client reads: the operating system version as text ("8.0" unless a test or
// the console sets another) and the hardware addresses of its network interfaces. The stand-in phone
// answers only the addresses set on it; an interface without one cannot be read.
class SystemInfo {
public:
    using HardwareAddress = std::array<std::uint8_t, 6>;

    static SystemInfo& shared();
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string v) { systemVersion_ = std::move(v); }

    // The six bytes of the interface's hardware address; nothing when the interface cannot be read.
    std::optional<HardwareAddress> hardwareAddress(const std::string& interfaceName) const;
    void setHardwareAddress(const std::string& interfaceName, const std::optional<HardwareAddress>& address);

    void resetForTesting() { *this = SystemInfo(); }

private:
    SystemInfo() = default;
    std::string systemVersion_ = "8.0";
    std::map<std::string, HardwareAddress> addresses_;
};

}  // namespace norvi

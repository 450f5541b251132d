/*
 * Keeps the system version text and a map from interface name to six-byte address; setting nothing
 * for an interface erases its entry, so later reads answer nothing.
 */
#include "platform/services/SystemInfo.h"

namespace norvi {

SystemInfo& SystemInfo::shared() {
    static SystemInfo info;
    return info;
}

std::optional<SystemInfo::HardwareAddress> SystemInfo::hardwareAddress(const std::string& interfaceName) const {
    auto it = addresses_.find(interfaceName);
    if (it == addresses_.end()) return std::nullopt;
    return it->second;
}

void SystemInfo::setHardwareAddress(const std::string& interfaceName, const std::optional<HardwareAddress>& address) {
    if (address)
        addresses_[interfaceName] = *address;
    else
        addresses_.erase(interfaceName);
}

}  // namespace norvi

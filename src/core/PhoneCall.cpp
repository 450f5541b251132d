/*
 * Builds a store's "telprompt:" address through TelAddress, then dials it or, when no address
 * comes back, shows the no-number alert.
 */
#include "core/PhoneCall.h"

#include "core/NorviMessage.h"
#include "core/TelAddress.h"
#include "platform/ui/Application.h"

namespace norvi {

std::string PhoneCall::telpromptAddress(const std::string& number) {
    return TelAddress::forNumber("telprompt:", number).value_or(std::string());
}

void PhoneCall::dial(const std::string& number) {
    const auto address = TelAddress::forNumber("telprompt:", number);
    if (!address) {
        NorviMessage::alert(kNoNumberMessage);
        return;
    }
    Application::shared().openURL(*address);
}

}  // namespace norvi

/*
 * Dials a phone number through a telprompt address, and alerts instead when the number is empty.
 */
#include "merchants/PhoneCall.h"

#include "core/NorviMessage.h"
#include "platform/services/UrlParts.h"
#include "platform/ui/Application.h"

namespace norvi {

std::string PhoneCall::telpromptAddress(const std::string& number) { return "telprompt:" + UrlParts::encode(number); }

void PhoneCall::dial(const std::string& number) {
    // An empty number opens nothing; the user sees kNoNumberMessage.
    if (number.empty()) {
        NorviMessage::alert(kNoNumberMessage);
        return;
    }
    Application::shared().openURL(telpromptAddress(number));
}

}  // namespace norvi

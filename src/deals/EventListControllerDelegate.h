#pragma once

#include <string>

namespace norvi {

// Told when a row of the member's event list is tapped: the owner opens the event.
class EventListControllerDelegate {
public:
    virtual ~EventListControllerDelegate() = default;
    virtual void goEventDetail(const std::string& eventId) = 0;
};

}  // namespace norvi

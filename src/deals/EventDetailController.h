#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The event detail screen. The fields are what openers set before showing it.
class EventDetailController : public ViewController {
public:
    std::string className() const override { return "EventDetailController"; }

    std::int32_t event_id() const { return event_id_; }
    void setEvent_id(std::int32_t v) { event_id_ = v; }

private:
    std::int32_t event_id_ = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>

namespace norvi {

class Event;

// What the event detail shows, in one place: the event of the last accepted reply (its form fields hold what
// the user enters) and the user's sign-up as that reply reported it. EventDetailController owns it and changes
// it; the sections only read it.
struct EventDetailState {
    // The user's sign-up as the server reports it ("is_verify").
    static constexpr std::int32_t kUnverified = 0;
    static constexpr std::int32_t kVerified = 1;
    static constexpr std::int32_t kRejected = 2;

    // Nothing before the first accepted reply.
    std::shared_ptr<Event> event;
    std::int32_t signUpStatus = kUnverified;
};

}  // namespace norvi

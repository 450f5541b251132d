/*
 * Builds server handlers that block on a shared flag until the test opens the gate. hold() wraps
 * an answer in a lambda that copies the shared State, counts itself in waiting, waits on the
 * condition variable, and then answers outside the lock. open() sets the flag and wakes every
 * waiter, and close() clears it only for handlers that start waiting later.
 */
#include "support/ReplyGate.h"

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

namespace norvi {

ReplyGate::ReplyGate() : state_(std::make_shared<State>()) {}

// Opening on destruction frees handlers still blocked on the server's thread instead of leaving
// them to the 10-second limit.
ReplyGate::~ReplyGate() { open(); }

ProtocolRoutes::Handler ReplyGate::hold(nlohmann::json reply) const {
    return hold([reply = std::move(reply)](const nlohmann::json&, const RecordedRequest&) { return reply; });
}

ProtocolRoutes::Handler ReplyGate::hold(ProtocolRoutes::Handler answer) const {
    // The handler keeps the state: the server may call it after the gate has gone.
    return
        [state = state_, answer = std::move(answer)](const nlohmann::json& request, const RecordedRequest& recorded) {
            {
                std::unique_lock<std::mutex> lock(state->mutex);
                ++state->waiting;
                // When the 10 s run out, the wait ends with the gate still closed, and the handler
                // answers anyway.
                state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->open; });
                --state->waiting;
            }
            return answer(request, recorded);
        };
}

void ReplyGate::open() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->open = true;
    }
    // Notifying after the lock is released lets the woken handlers take the mutex at once.
    state_->changed.notify_all();
}

void ReplyGate::close() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->open = false;
}

int ReplyGate::waiting() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->waiting;
}

}  // namespace norvi

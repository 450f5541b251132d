#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include <nlohmann/json_fwd.hpp>

#include "ProtocolRoutes.h"

namespace norvi {

// Holds a test server's answers until the test lets them go, so that a test can act while a request is on
// its way: a handler made by hold() waits, on the server's thread, until the gate is open, then answers.
//
//     ReplyGate gate;
//     server.on("", "share", gate.hold(json{{"return", 1}}));
//     screen->CollectAction();                       // the like is sent and waits at the server
//     ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
//     screen->next_page();                           // … while the like is out
//     gate.open();                                   // now the like's answer comes
//
// The gate opens when it goes, so no handler waits past the test; a handler waits 10 s at most.
class ReplyGate {
public:
    ReplyGate();
    ~ReplyGate();
    ReplyGate(const ReplyGate&) = delete;
    ReplyGate& operator=(const ReplyGate&) = delete;

    // A handler that answers `reply` once the gate is open.
    ProtocolRoutes::Handler hold(nlohmann::json reply) const;
    // A handler that waits for the gate, then answers as `answer` does.
    ProtocolRoutes::Handler hold(ProtocolRoutes::Handler answer) const;
    // Lets the waiting handlers, and those to come, answer.
    void open();
    // Holds the handlers to come again.
    void close();
    // The handlers waiting now.
    int waiting() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        int waiting = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace norvi

#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A transport failure: no connection, a time-out, a broken transfer.
struct NetworkError {
    int code = 0;
    std::string description;
};

// The listener of a NetworkManager. reply is null when no reply came or it did not decode or parse;
// error is null unless the transfer itself failed (a cached reply may then come with it).
class HttpDelegate {
public:
    virtual ~HttpDelegate() = default;
    virtual void requestDone(const nlohmann::json* reply, const NetworkError* error) {
        (void)reply;
        (void)error;
    }
};

}  // namespace norvi

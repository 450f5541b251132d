#pragma once

#include <cstddef>
#include <string>

namespace norvi {

// A reply that breaks the protocol on purpose, for tests of the client's transport and decoding. A route
// picks it; the server carries it out on the wire.
struct HostileReply {
    enum class Kind {
        Hang,           // answers nothing until the server stops
        SlowDrip,       // the normal encoded reply, one byte every dripIntervalMs
        Html500,        // an HTML error page with status 500
        Truncated,      // Content-Length larger than what is sent, then the connection closes
        BadBase64,      // a body that is not Base64
        BadAesPadding,  // Base64 of AES blocks whose PKCS#7 padding is wrong
        Oversized,      // oversizedBytes of body, chunked (or with Content-Length when announceLength)
        DeeplyNested,   // an encoded JSON text nested `depth` levels deep
        EncodedText,    // `text` (need not be JSON) encoded the way the request came
    };
    Kind kind = Kind::Hang;
    int dripIntervalMs = 1500;
    int depth = 100000;
    std::size_t oversizedBytes = 17u * 1024 * 1024;
    bool announceLength = false;
    std::string text;
};

}  // namespace norvi

#pragma once

#include <optional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// What a picture a member sends is, by its first bytes: the ending of its stored name and its content type.
struct SamplePictureKind {
    const char* ending;
    const char* contentType;
};
// A PNG or a JPEG; nothing for any other bytes (none at all included).
std::optional<SamplePictureKind> samplePictureKind(const std::string& bytes);

// Keeps the bytes of a picture a member sent as the page of "<placeholder>pictures/<folder>/<name>.<ending>"
// (ProtocolRoutes::keepPage) and answers that address, as the data set names its pictures. The server picks
// `folder` and `name` (plain names), never the client.
std::string keepSamplePicture(ProtocolRoutes& routes, const std::string& folder, const std::string& name,
                              const SamplePictureKind& kind, const std::string& bytes);
// Stops serving a picture kept at that address.
void forgetSamplePicture(ProtocolRoutes& routes, const std::string& address);

}  // namespace norvi

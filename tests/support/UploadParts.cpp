/*
 * Checks an uploaded file part's declared content type against the picture format its first bytes
 * show. It is a gtest predicate returning an AssertionResult, so a failure names the part and its
 * file and prints its leading bytes.
 */
#include "support/UploadParts.h"

#include <cstdio>
#include <string>

namespace norvi {

namespace {

// The picture type that the content's leading bytes announce, or "" for none.
std::string pictureTypeOf(const std::string& content) {
    // compare clamps the count to the content's length, so content shorter than the signature
    // never matches and nothing past its end is read.
    const auto startsWith = [&](const std::string& magic) { return content.compare(0, magic.size(), magic) == 0; };
    if (startsWith(std::string("\xFF\xD8\xFF", 3))) return "image/jpeg";
    if (startsWith(std::string("\x89PNG\r\n\x1A\n", 8))) return "image/png";
    if (startsWith("GIF87a") || startsWith("GIF89a")) return "image/gif";
    return "";
}

std::string firstBytesInHex(const std::string& content) {
    std::string hex;
    // At most 8 bytes, each written as two lowercase hex digits and a space, such as "0a 1b "; the
    // 4-byte buffer holds those 3 characters and the terminator.
    for (std::size_t i = 0; i < content.size() && i < 8; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(content[i]));
        hex += byte;
    }
    // An empty part reads "(none)", so the message never shows a blank.
    return hex.empty() ? "(none)" : hex;
}

}  // namespace

::testing::AssertionResult declaresItsBytes(const RecordedFilePart& part) {
    const std::string type = pictureTypeOf(part.content);
    // A part with no recognised picture fails before its declared type is looked at.
    if (type.empty())
        return ::testing::AssertionFailure() << "part \"" << part.name << "\" (" << part.fileName
                                             << ") holds no picture: first bytes " << firstBytesInHex(part.content);
    // The comparison is exact: a JPEG declared as "image/jpg" or "image/JPEG" fails.
    if (part.contentType != type)
        return ::testing::AssertionFailure()
               << "part \"" << part.name << "\" (" << part.fileName << ") is declared " << part.contentType
               << " and holds " << type << " (first bytes " << firstBytesInHex(part.content) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace norvi

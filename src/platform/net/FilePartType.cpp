/*
 * Picks a multipart file part's content type from its leading bytes. A prefix match against the
 * signature table names JPEG, PNG or GIF. Otherwise the sender's type stands, unless it is empty
 * or starts with "image/", which gives application/octet-stream. declaredForFile reads up to
 * kSignatureBytes from the file and hands them to declared.
 */
#include "platform/net/FilePartType.h"

#include <array>
#include <fstream>

namespace norvi {

namespace {

struct PictureSignature {
    std::string_view magic;
    const char* type;
};

// The signatures of the pictures the client makes or forwards.
constexpr std::array<PictureSignature, 4> kPictureSignatures{{
    {std::string_view("\xFF\xD8\xFF", 3), "image/jpeg"},
    {std::string_view("\x89PNG\r\n\x1A\n", 8), "image/png"},
    {std::string_view("GIF87a", 6), "image/gif"},
    {std::string_view("GIF89a", 6), "image/gif"},
}};

constexpr std::string_view kOctetStream = "application/octet-stream";

}  // namespace

std::string FilePartType::ofBytes(std::string_view leadingBytes) {
    for (const auto& signature : kPictureSignatures)
        if (leadingBytes.substr(0, signature.magic.size()) == signature.magic) return signature.type;
    return {};
}

std::string FilePartType::declared(std::string_view leadingBytes, const std::string& senderType) {
    std::string type = ofBytes(leadingBytes);
    if (!type.empty()) return type;
    // rfind at position 0 tests for the "image/" prefix.
    if (senderType.empty() || senderType.rfind("image/", 0) == 0) return std::string(kOctetStream);
    return senderType;
}

std::string FilePartType::declaredForFile(const std::string& path, const std::string& senderType) {
    std::array<char, kSignatureBytes> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // gcount is the count actually read; an unreadable file gives zero bytes, leaving only the
    // sender's type.
    return declared(std::string_view(head.data(), static_cast<std::size_t>(in.gcount())), senderType);
}

}  // namespace norvi

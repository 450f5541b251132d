#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvi {

// The content type a multipart file part declares, decided by what its bytes are, not by its file name: a
// server that trusts the declared type must get the type of the bytes it receives (a JPEG prepared in a file
// named ".png" goes as image/jpeg).
//
// A picture signature at the start of the bytes names the type (JPEG, PNG, GIF). Bytes with no known
// signature go with the sender's own type, unless that names a picture, which the bytes are not; then, or
// when the sender gave none, application/octet-stream.
class FilePartType {
public:
    // How many leading bytes the decision reads.
    static constexpr std::size_t kSignatureBytes = 8;

    // The picture type the leading bytes carry the signature of, or "" for none.
    static std::string ofBytes(std::string_view leadingBytes);
    // The type to declare for a part whose file starts with leadingBytes and whose sender asked for
    // senderType ("" for none).
    static std::string declared(std::string_view leadingBytes, const std::string& senderType);
    // The same for a file: its first kSignatureBytes are read (a file that cannot be read has none).
    static std::string declaredForFile(const std::string& path, const std::string& senderType);
};

}  // namespace norvi

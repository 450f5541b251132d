#pragma once

#include <cstdint>
#include <vector>

namespace norvi {

// The photo file an upload sends ("image_head.jpg" in the documents folder: the avatar, the shop
// background). It holds exactly the bytes that are sent as a JPEG, so its name, its declared type and the
// size limit all speak of the same data.
class UploadFile {
public:
    static constexpr const char* kName = "image_head.jpg";

    // Written whole beside the file, then moved into place, so a reader never sees half a picture; false
    // when it could not be written (the old file, if any, stays).
    static bool write(const std::vector<std::uint8_t>& jpeg);
};

}  // namespace norvi

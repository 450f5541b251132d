/*
 * Saves the upload photo under its documents path by writing the whole picture to a sibling
 * ".part" file and then renaming that file over the target.
 */
#include "account/UploadFile.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/foundation/Paths.h"

namespace norvi {

bool UploadFile::write(const std::vector<std::uint8_t>& jpeg) {
    const std::string path = Paths::document(kName);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        if (!out) return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace norvi

#pragma once

#include <string>

namespace norvi {

// A fresh, empty folder of the test's own under the temporary folder ($TMPDIR, else /tmp), removed with
// everything in it at the end. Tests write their files here, never straight into the shared temporary folder.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "norvi-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace norvi

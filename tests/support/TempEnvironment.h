#pragma once

#include <map>
#include <string>

#include "support/TempFolder.h"

namespace norvi {

// A throw-away home for one test: documents, caches and keychain folders in a fresh temporary folder,
// resources in another (a copy of the shipped ones unless the test writes its own settings), and every
// shared object of the client reset so the test starts clean. Everything is reset again at the end.
class TempEnvironment {
public:
    TempEnvironment();
    ~TempEnvironment();
    TempEnvironment(const TempEnvironment&) = delete;
    TempEnvironment& operator=(const TempEnvironment&) = delete;

    const std::string& root() const { return root_; }
    const std::string& resources() const { return resources_; }
    std::string documents() const;

    // Writes the settings file "appchange.plist" with these text values (replacing the shipped one).
    void writeSettings(const std::map<std::string, std::string>& values);
    // Forgets the application state and other per-run objects, as a restart of the client would.
    void restart();

private:
    TempFolder folder_;  // removed last, after the shared objects let go of its files
    std::string root_;
    std::string resources_;
};

// An XML property list of a dictionary of texts.
std::string plistXml(const std::map<std::string, std::string>& values);

}  // namespace norvi

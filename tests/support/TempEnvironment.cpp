/*
 * Gives each test its own temporary folder tree and resets the client's singletons around it. The
 * constructor copies the shipped resources, points Paths at home, keychain and resources under the
 * root, and then resets the shared objects. The destructor resets them again before Paths and the
 * log sink, and the TempFolder member goes last. writeSettings overwrites the resource plist, and
 * restart drops only the application state and the database.
 */
#include "support/TempEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace fs = std::filesystem;

namespace {
// Only &, < and > are escaped, which is enough for text inside plist key and string elements;
// quotes pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void resetShared() {
    // A picture still on its way to the disk cache must land before the folders change or go.
    ImageLoader::shared().finishDiskWrites();
    GlobalVariables::resetForTesting();
    SecretStore::shared().resetForTesting();
    DB::resetForTesting();
    RunLoop::main().resetForTesting();
    NotificationCenter::defaultCenter().resetForTesting();
}
}  // namespace

std::string plistXml(const std::map<std::string, std::string>& values) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    // std::map iterates in key order, so the same values always give the same file: {b:"2",
    // a:"1<"} writes a first, as <string>1&lt;</string>.
    for (const auto& [k, v] : values) xml += "  <key>" + xmlEscape(k) + "</key><string>" + xmlEscape(v) + "</string>\n";
    xml += "</dict>\n</plist>\n";
    return xml;
}

TempEnvironment::TempEnvironment() : root_(folder_.path()) {
    resources_ = root_ + "/resources";
    fs::create_directories(resources_);
    std::error_code ec;
    // The error code absorbs a failed copy, so the constructor does not throw and resources_ stays
    // as an empty folder.
    fs::copy(NORVI_SOURCE_RESOURCES, resources_, fs::copy_options::recursive, ec);
    // Paths are set before resetShared, so anything the reset objects create afterwards lands
    // under this root.
    Paths::resetForTesting();
    Paths::setHome(root_ + "/home");
    Paths::setKeychainDir(root_ + "/keychain");
    Paths::setResourcesDir(resources_);
    resetShared();
}

TempEnvironment::~TempEnvironment() {
    // The shared objects are reset while Paths still points here, before folder_ is destroyed
    // along with the other members.
    resetShared();
    Paths::resetForTesting();
    setLogSinkForTesting(nullptr);
}

std::string TempEnvironment::documents() const { return Paths::documentsDir(); }

void TempEnvironment::writeSettings(const std::map<std::string, std::string>& values) {
    // The temporary stream writes and closes at the end of the statement, replacing the copied
    // settings file.
    std::ofstream(resources_ + "/appchange.plist") << plistXml(values);
}

void TempEnvironment::restart() {
    // Only these two are reset: the secret store, the run loop and the files on disk stay.
    GlobalVariables::resetForTesting();
    DB::resetForTesting();
}

}  // namespace norvi

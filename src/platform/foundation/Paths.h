#pragma once

#include <string>

namespace norvi {

// Folders of the app. The app's home holds "Documents" (0700), "Library/Caches" and, unless
// NORVI_KEYCHAIN names another folder, "Keychain" beside the documents folder.
class Paths {
public:
    // The home comes from setHome (the --home option), else NORVI_HOME, else ~/.local/share/norvi.
    static void setHome(const std::string& dir);
    static std::string home();
    static std::string documentsDir();  // created 0700 on first use
    static std::string cachesDir();     // created on first use
    static std::string keychainDir();   // NORVI_KEYCHAIN or <home>/Keychain
    static void setKeychainDir(const std::string& dir);
    // Resources: set explicitly, else NORVI_RESOURCES, else "resources" beside the executable.
    static std::string resourcesDir();
    static void setResourcesDir(const std::string& dir);
    static std::string resource(const std::string& name) { return resourcesDir() + "/" + name; }
    static std::string document(const std::string& name) { return documentsDir() + "/" + name; }
    static void resetForTesting();
};

// Creates a folder and its parents; the last one gets mode when it is created.
bool makeDirectories(const std::string& dir, unsigned mode = 0755);

}  // namespace norvi

#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The phone's user defaults: small named settings of the app (flags and texts) that outlive a run. They are
// kept as one JSON object in "<home>/Library/Preferences/defaults.json", read on first use and written whole
// (a temporary file, then a rename) after every change. A missing file is an empty set of defaults; a file
// that does not parse reads as empty too, with one console line, and is kept beside the new file as
// "defaults.json.broken" when the first change is written, so nothing stored is lost. Main thread only.
class UserDefaults {
public:
    // The defaults of the app's current home (Paths::home()); another home reads its own file.
    static UserDefaults& standard();

    // The flag stored under the key; false when there is none or the value is no flag.
    bool boolForKey(const std::string& key);
    // The text stored under the key, nothing when there is none or it is no text.
    std::optional<std::string> stringForKey(const std::string& key);
    // Whether anything at all is stored under the key.
    bool hasKey(const std::string& key);

    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void removeObjectForKey(const std::string& key);

    // The file the defaults of the current home live in.
    static std::string filePath();
    // Forgets what was read, so the next use reads the file again.
    static void resetForTesting();

private:
    UserDefaults() = default;
    void loadIfNeeded();
    void store(const std::string& key, const nlohmann::json* value);
    void save();
};

}  // namespace norvi

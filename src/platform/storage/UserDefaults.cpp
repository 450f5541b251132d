/*
 * Keeps the parsed defaults in one process-wide DefaultsState together with the path they were
 * read from. Every read and every change first calls loadIfNeeded, which reads the file again
 * whenever filePath() names another file. Each change rewrites the whole object through save: a
 * temporary file, then a rename. A file that failed to parse is renamed to ".broken" at the first
 * save.
 */
#include "platform/storage/UserDefaults.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace norvi {

namespace {

// What was read, and from which file (the home may change between tests and runs of the console).
struct DefaultsState {
    // Compared with filePath() on every use, to tell when the home has moved.
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool brokenFileKept = true;  // false while a file that did not parse still waits to be moved aside
};

DefaultsState& defaultsState() {
    static DefaultsState state;
    return state;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::filePath() { return Paths::home() + "/Library/Preferences/defaults.json"; }

void UserDefaults::resetForTesting() { defaultsState() = DefaultsState{}; }

void UserDefaults::loadIfNeeded() {
    DefaultsState& state = defaultsState();
    const std::string path = filePath();
    // When the home moves from one folder to another the path differs, so the old values are
    // dropped unsaved and the new home's file is read.
    if (state.loaded && state.path == path) return;
    state = DefaultsState{};
    state.path = path;
    // Marked loaded before the file is opened, so a missing file is not looked for again on every
    // call and reads as empty.
    state.loaded = true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value instead of throwing.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    // Valid JSON that is not an object, such as [1, 2], counts as unreadable too.
    if (parsed.is_discarded() || !parsed.is_object()) {
        log("user defaults unreadable, starting empty");
        state.brokenFileKept = false;
        return;
    }
    state.values = std::move(parsed);
}

bool UserDefaults::boolForKey(const std::string& key) {
    loadIfNeeded();
    const auto& values = defaultsState().values;
    const auto it = values.find(key);
    // Only a JSON true gives true: the string "true" or the number 1 give false.
    return it != values.end() && it->is_boolean() && it->get<bool>();
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    loadIfNeeded();
    const auto& values = defaultsState().values;
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool UserDefaults::hasKey(const std::string& key) {
    loadIfNeeded();
    // True for a value of any kind, including one that neither getter returns.
    return defaultsState().values.contains(key);
}

void UserDefaults::setBool(const std::string& key, bool value) {
    const nlohmann::json v(value);
    store(key, &v);
}

void UserDefaults::setString(const std::string& key, const std::string& value) {
    const nlohmann::json v(value);
    store(key, &v);
}

void UserDefaults::removeObjectForKey(const std::string& key) { store(key, nullptr); }

void UserDefaults::store(const std::string& key, const nlohmann::json* value) {
    loadIfNeeded();
    auto& values = defaultsState().values;
    // A null value erases the key; erasing a key that is absent still rewrites the file.
    if (value)
        values[key] = *value;
    else
        values.erase(key);
    save();
}

void UserDefaults::save() {
    namespace fs = std::filesystem;
    DefaultsState& state = defaultsState();
    std::error_code ec;
    const fs::path path(state.path);
    fs::create_directories(path.parent_path(), ec);
    // The flag is set whatever the rename gives, so the move aside is tried once per load.
    if (!state.brokenFileKept) {
        fs::rename(path, fs::path(state.path + ".broken"), ec);
        state.brokenFileKept = true;
    }
    const std::string temporary = state.path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("user defaults not saved");
            return;
        }
        // ensure_ascii is off, and strings that are not valid UTF-8 are written with replacement
        // characters rather than throwing.
        out << state.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        // On a failed open or flush the old file is left as it was; the ofstream closes at the end
        // of the block, before the rename.
        if (!out.flush()) {
            log("user defaults not saved");
            return;
        }
    }
    // rename replaces the old file in one step, so readers see the old file or the new one whole.
    fs::rename(temporary, path, ec);
    if (ec) log("user defaults not saved");
}

}  // namespace norvi

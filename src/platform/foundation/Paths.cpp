/*
 * Works out the app's folders on each call, from overrides held in a static state, then
 * environment variables, then defaults under HOME. It creates the documents and caches folders
 * when they are asked for.
 */
#include "platform/foundation/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace norvi {

namespace {
struct State {
    std::string home, keychain, resources;
};
State& state() {
    static State s;
    return s;
}
// An unset variable and an empty one both give "", so an empty NORVI_HOME falls through to the
// defaults.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}
}  // namespace

bool makeDirectories(const std::string& dir, unsigned mode) {
    std::error_code ec;
    std::filesystem::path p(dir);
    if (std::filesystem::is_directory(p, ec)) return true;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Errors while creating the parents are ignored here: mkdir decides, EEXIST counts as success,
    // and the last check refuses a plain file of that name.
    if (::mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(p, ec);
}

void Paths::setHome(const std::string& dir) { state().home = dir; }

std::string Paths::home() {
    if (!state().home.empty()) return state().home;
    std::string h = env("NORVI_HOME");
    if (!h.empty()) return h;
    std::string data = env("XDG_DATA_HOME");
    // With HOME=/home/u and no XDG_DATA_HOME the home is /home/u/.local/share/norvi; with neither
    // set it is /tmp/norvi.
    if (data.empty()) data = env("HOME").empty() ? std::string("/tmp") : env("HOME") + "/.local/share";
    return data + "/norvi";
}

std::string Paths::documentsDir() {
    std::string d = home() + "/Documents";
    // Sets 0700 again on a folder that already existed with a wider mode.
    if (makeDirectories(d, 0700)) ::chmod(d.c_str(), 0700);
    return d;
}

std::string Paths::cachesDir() {
    std::string d = home() + "/Library/Caches";
    makeDirectories(d, 0700);
    return d;
}

std::string Paths::keychainDir() {
    if (!state().keychain.empty()) return state().keychain;
    std::string k = env("NORVI_KEYCHAIN");
    return k.empty() ? home() + "/Keychain" : k;
}

void Paths::setKeychainDir(const std::string& dir) { state().keychain = dir; }

std::string Paths::resourcesDir() {
    if (!state().resources.empty()) return state().resources;
    std::string r = env("NORVI_RESOURCES");
    if (!r.empty()) return r;
    // The program does not move while it runs: its folder is looked up once.
    static const std::string besideProgram = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string("resources") : (exe.parent_path() / "resources").string();
    }();
    return besideProgram;
}

void Paths::setResourcesDir(const std::string& dir) { state().resources = dir; }

// The folder found beside the program stays cached after a reset.
void Paths::resetForTesting() { state() = State{}; }

}  // namespace norvi

// The norvi client: for now it brings up the application state and shows the launch state.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/GlobalVariables.h"
#include "platform/foundation/Paths.h"

namespace {

void usage() {
    std::puts("usage: norvi [--home DIR]\n  --home DIR  the app's home folder (Documents, Library/Caches, Keychain)");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc) {
            norvi::Paths::setHome(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "norvi: unknown option %s\n", argv[i]);
            usage();
            return 2;
        }
    }
    auto& app = norvi::GlobalVariables::sharedInstance();
    std::printf("server: %s\n", app.system_url().c_str());
    std::printf("user: %s (%s)\n", app.user_name().value_or("").empty() ? "-" : app.user_name()->c_str(),
                app.is_login() ? "signed in" : "signed out");
    std::printf("first run: %s\n", app.is_first_installation().value_or("1") == "1" ? "yes" : "no");
    app.setIsFirstInstallation("0");
    return 0;
}

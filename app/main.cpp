// The norvi client: runs the launch, then the console that shows the screen and takes a person's commands.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Console.h"
#include "ProtocolServer.h"
#include "SampleData.h"
#include "core/AppDelegate.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"

namespace {

void usage(std::FILE* to) {
    std::fputs("usage: norvi [--home DIR] [--script FILE]\n"
               "  --home DIR     the app's home folder (Documents, Library/Caches, Keychain)\n"
               "  --script FILE  read the console commands from FILE instead of the terminal\n",
               to);
    std::fputs(norvi::Console::help(), to);
}

std::string sampleDataDir() {
    const char* env = std::getenv("NORVI_SAMPLE_DATA_DIR");
    return env && *env ? env : NORVI_SAMPLE_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc) {
            norvi::Paths::setHome(argv[++i]);
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "norvi: unknown option %s\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);

    std::ifstream scriptFile;
    if (!script.empty()) {
        scriptFile.open(script);
        if (!scriptFile) {
            std::fprintf(stderr, "norvi: cannot read %s\n", script.c_str());
            return 2;
        }
    }

    // Settings that name no server: the sample server runs in this process on a free loopback port, and
    // the application state takes its address as the run's domain when it loads.
    auto sampleServer = std::make_unique<norvi::ProtocolServer>();
    bool sampleServerFailed = false;
    norvi::GlobalVariables::setFallbackDomainProvider([&]() -> std::string {
        norvi::installSampleRoutes(*sampleServer, sampleDataDir());
        if (!sampleServer->start(0)) {
            sampleServerFailed = true;
            return "";
        }
        std::fprintf(stderr, "norvi: sample server on 127.0.0.1:%d\n", sampleServer->port());
        return "127.0.0.1:" + std::to_string(sampleServer->port());
    });

    norvi::RunLoop::main().useRealClock();
    auto app = std::make_shared<norvi::AppDelegate>();
    app->didFinishLaunchingWithOptions(nlohmann::json::object());
    if (sampleServerFailed) std::fprintf(stderr, "norvi: the sample server could not start\n");

    {
        auto& state = norvi::GlobalVariables::sharedInstance();
        std::printf("launch: server %s, city %d\n", state.system_url().c_str(), static_cast<int>(state.curCityID()));
    }
    norvi::Console console(app);
    norvi::Console::settle();
    std::fputs(console.screenText().c_str(), stdout);
    std::fflush(stdout);

    std::istream& in = script.empty() ? std::cin : scriptFile;
    std::string line;
    while (!console.quitRequested() && std::getline(in, line)) {
        if (!script.empty() && !line.empty() && line[0] != '#') std::printf("> %s\n", line.c_str());
        std::fputs(console.execute(line).c_str(), stdout);
        std::fflush(stdout);
    }

    // Screens go before the server they talk to.
    app.reset();
    norvi::RunLoop::main().drainPosted();
    sampleServer->stop();
    return 0;
}

// The norvi client: runs the launch, then the console that shows the screen and takes a person's commands.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Console.h"
#include "ConsoleText.h"
#include "SampleServerModule.h"
#include "core/AppDelegate.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "platform/storage/SecretStore.h"

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: norvi [--home DIR] [--script FILE] [--version]\n"
        "  --home DIR     the app's home folder (Documents, Library/Caches, Keychain); made when missing\n"
        "  --script FILE  read the console commands from FILE instead of the terminal; the first step\n"
        "                 that fails ends the run with status 1\n"
        "  --version      print the version and end\n"
        "environment:\n"
        "  NORVI_HOME             the app's home folder when --home is not given; default\n"
        "                         $XDG_DATA_HOME/norvi, else ~/.local/share/norvi\n"
        "  NORVI_RESOURCES        the resources folder (settings file, pictures); default resources/ beside\n"
        "                         the program\n"
        "  NORVI_KEYCHAIN         the folder of the keychain stand-in's key; default Keychain/ in the home folder\n"
        "  NORVI_SAMPLE_DATA_DIR  the embedded sample server's data folder; default " NORVI_SAMPLE_DATA_DIR
        "\n"
        "The program runs from the build tree: the sample server module, resources/ and the sample data are\n"
        "found beside it. Sample accounts: norvi / 123456; mobile 13800000000 with SMS code 123456.\n"
        "Commands read from a file or a pipe are echoed (\"> COMMAND\") before what they print.\n",
        to);
    std::fputs(norvi::Console::help(), to);
}

std::string sampleDataDir() {
    const char* env = std::getenv("NORVI_SAMPLE_DATA_DIR");
    return env && *env ? env : NORVI_SAMPLE_DATA_DIR;
}

// Why the folder cannot be the app's home, or nothing when it can (made when missing).
std::optional<std::string> homeProblem(const std::string& dir) {
    if (dir.empty()) return "give a folder";
    std::error_code ec;
    auto status = std::filesystem::status(dir, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (!std::filesystem::create_directories(dir, ec) && ec) return "cannot make it: " + ec.message();
        return std::nullopt;
    }
    if (ec) return ec.message();
    if (status.type() != std::filesystem::file_type::directory) return "not a folder";
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) return std::string("not usable: ") + std::strerror(errno);
    return std::nullopt;
}

// The script file's stream, or a message saying why it cannot be read.
std::optional<std::string> scriptProblem(const std::string& path, std::ifstream& file) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder, not a script";
    file.open(path);
    if (!file) return std::strerror(errno ? errno : EACCES);
    return std::nullopt;
}

void print(const std::string& text) {
    std::fputs(norvi::ConsoleText::escape(text).c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    std::optional<std::string> home;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name VALUE" and "--name=VALUE" both work; a missing value is refused, not skipped.
        auto value = [&](const char* name, std::string& out) {
            std::string prefix = std::string(name) + "=";
            if (arg.rfind(prefix, 0) == 0) {
                out = arg.substr(prefix.size());
                return true;
            }
            if (arg != name) return false;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "norvi: %s: give a value\n", name);
                std::exit(2);
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (value("--home", v)) {
            home = v;
        } else if (value("--script", v)) {
            script = v;
            if (script.empty()) {
                std::fprintf(stderr, "norvi: --script: give a file\n");
                return 2;
            }
        } else if (arg == "--version") {
            std::printf("norvi %s\n", NORVI_VERSION);
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "norvi: unknown option %s\n", norvi::ConsoleText::escape(arg).c_str());
            usage(stderr);
            return 2;
        }
    }
    // The HTTP library's set-up (the TLS library's tables and its settings file) is the longest step before
    // the launch's first request and needs nothing from the home folder: it starts on a worker before the
    // folders are looked at, and the settings and the database load meanwhile. A refused option below ends
    // the run after it (the worker is joined on the way out).
    std::jthread httpReady([] { norvi::HttpClient::prepareLibrary(); });
    if (home) {
        if (auto problem = homeProblem(*home)) {
            std::fprintf(stderr, "norvi: --home %s: %s\n", norvi::ConsoleText::escape(*home).c_str(), problem->c_str());
            return 2;
        }
        norvi::Paths::setHome(*home);
    }
    std::signal(SIGPIPE, SIG_IGN);

    std::ifstream scriptFile;
    if (!script.empty()) {
        if (auto problem = scriptProblem(script, scriptFile)) {
            std::fprintf(stderr, "norvi: --script %s: %s\n", norvi::ConsoleText::escape(script).c_str(),
                         problem->c_str());
            return 2;
        }
    }

    // The sealing key (made and synced on a first launch; its default folder is in the home folder) is
    // readied on another worker: the launch's first seal and digest then find it.
    std::thread keyReady([] { norvi::SecretStore::shared().prepare(); });

    // Settings that name no server: the sample server runs in this process on a free loopback port (its
    // module is opened only then), and the application state takes its address as the run's domain when it
    // loads.
    norvi::SampleServerModule sampleServer;
    std::string sampleServerFailure;
    norvi::GlobalVariables::setFallbackDomainProvider([&]() -> std::string {
        int port = sampleServer.start(sampleDataDir(), sampleServerFailure);
        if (port == 0) return "";
        std::fprintf(stderr, "norvi: sample server on 127.0.0.1:%d\n", port);
        return "127.0.0.1:" + std::to_string(port);
    });

    norvi::RunLoop::main().useRealClock();
    std::string launchLines;
    {
        // The settings load here; the launch request below waits for the server they name.
        auto& state = norvi::GlobalVariables::sharedInstance();
        if (!sampleServerFailure.empty())
            std::fprintf(stderr, "norvi: the sample server could not start: %s\n",
                         norvi::ConsoleText::escape(sampleServerFailure).c_str());
        launchLines = "launch: asking " + state.system_url() + " for init\n";
        print(launchLines);
    }
    auto app = std::make_shared<norvi::AppDelegate>();
    app->didFinishLaunchingWithOptions(nlohmann::json::object());
    keyReady.join();
    httpReady.join();
    {
        auto& state = norvi::GlobalVariables::sharedInstance();
        char line[512];
        std::snprintf(line, sizeof line, "launch: server %s, city %d\n", state.system_url().c_str(),
                      static_cast<int>(state.curCityID()));
        launchLines += line;
        print(line);
    }
    norvi::Console console(app);
    console.setPaymentNotice([&sampleServer](const std::string& trade) { return sampleServer.notifyPaid(trade); });
    if (!script.empty()) console.setFileFolder(std::filesystem::path(script).parent_path().string());
    if (int left = console.settle(); left > 0)
        launchLines += "settle: gave up waiting with " + std::to_string(left) + " request(s) in flight\n";
    std::string first = console.printScreen();
    print(first);
    console.setLastOutput(launchLines + first);

    const bool interactive = script.empty() && ::isatty(STDIN_FILENO);
    // Commands that come from a file or a pipe are shown before what they print, so the transcript reads
    // as a session; typed ones are on the terminal already.
    const bool echo = !interactive;
    std::istream& in = script.empty() ? std::cin : scriptFile;
    std::string line;
    int lineNumber = 0;
    int status = 0;
    while (!console.quitRequested()) {
        if (interactive) print("norvi> ");
        if (!std::getline(in, line)) break;
        ++lineNumber;
        const bool step = norvi::Console::withoutComment(line).find_first_not_of(" \t\r") != std::string::npos;
        if (echo && step) print("> " + norvi::ConsoleText::cut(line, 200) + "\n");
        print(console.execute(line));
        if (!script.empty() && console.lastStepFailed()) {
            std::string where = norvi::ConsoleText::escape(script) + ":" + std::to_string(lineNumber);
            std::string text = norvi::ConsoleText::escape(norvi::ConsoleText::cut(line, 200));
            // One line, on standard error only: a log that merges both streams shows it once.
            std::string reason = norvi::ConsoleText::escape(console.lastFailure());
            std::fflush(stdout);
            std::fprintf(stderr, "norvi: %s: step failed: %s: %s\n", where.c_str(), text.c_str(), reason.c_str());
            status = 1;
            break;
        }
    }

    // Screens go before the server they talk to.
    app.reset();
    norvi::RunLoop::main().drainPosted();
    sampleServer.stop();
    // The log is folded into norvi.db, which then holds everything on its own.
    norvi::DB::closeForExit();
    // Pictures still on their way to the disk cache are written whole (a cut write would leave its
    // temporary file behind).
    norvi::ImageLoader::shared().finishDiskWrites();
#if defined(__SANITIZE_ADDRESS__)
    return status;  // the leak check runs at exit
#else
    // Everything that must outlive the process is stored and closed by now. What exit would still do is
    // tear down the process's shared objects one by one (the crypto library's tables, the connection pool,
    // the screens' caches), which the system does at once; only the buffered output needs writing.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

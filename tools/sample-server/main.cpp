// norvi-sample-server: serves the client's protocol on loopback with the sample data set.
//
//   norvi-sample-server [--port N] [--data DIR] [--aes-key TEXT]
//
// Port 0 (the default) picks a free port; the chosen one is printed as "listening on 127.0.0.1:PORT".
// SIGINT and SIGTERM stop it cleanly.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pthread.h>

#include "ProtocolServer.h"
#include "SampleData.h"

namespace {

void usage() { std::fprintf(stderr, "usage: norvi-sample-server [--port N] [--data DIR] [--aes-key TEXT]\n"); }

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string dataDir = NORVI_SAMPLE_DATA_DIR;
    std::string aesKey;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--port") {
            const char* v = value();
            char* end = nullptr;
            long p = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || p < 0 || p > 65535) {
                usage();
                return 2;
            }
            port = static_cast<int>(p);
        } else if (arg == "--data") {
            const char* v = value();
            if (!v) {
                usage();
                return 2;
            }
            dataDir = v;
        } else if (arg == "--aes-key") {
            const char* v = value();
            if (!v) {
                usage();
                return 2;
            }
            aesKey = v;
        } else if (arg == "--version") {
            std::printf("norvi-sample-server %s\n", NORVI_VERSION);
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }

    // The signals are taken synchronously by this thread; the server's threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    norvi::ProtocolServer server;
    server.setAesKey(aesKey);
    norvi::installSampleRoutes(server, dataDir);
    if (!server.start(port)) {
        std::fprintf(stderr, "norvi-sample-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}

#include "EmbeddedSampleServer.h"

#include <memory>
#include <mutex>

#include "ProtocolServer.h"
#include "SampleData.h"

namespace {

std::mutex& serverMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<norvi::ProtocolServer>& runningServer() {
    static std::unique_ptr<norvi::ProtocolServer> server;
    return server;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int norvi_sample_server_start(const char* dataDir) {
    std::lock_guard lock(serverMutex());
    auto& server = runningServer();
    if (server && server->isRunning()) return server->port();
    server = std::make_unique<norvi::ProtocolServer>();
    norvi::installSampleRoutes(*server, dataDir ? dataDir : "");
    if (!server->start(0)) {
        server.reset();
        return 0;
    }
    return server->port();
}

extern "C" __attribute__((visibility("default"))) void norvi_sample_server_stop(void) {
    std::lock_guard lock(serverMutex());
    auto& server = runningServer();
    if (server) server->stop();
    server.reset();
}

/*
 * Keeps at most one sample server per process behind C entry points: start builds a
 * ProtocolServer, installs the sample routes for the given data folder and binds port 0; stop
 * tears down both; paid reaches the installed shop. One process-wide mutex guards the server slot
 * and the shop slot, which live in function-local statics.
 */
#include "EmbeddedSampleServer.h"

#include <memory>
#include <mutex>

#include "ProtocolServer.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace {

std::mutex& serverMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<norvi::ProtocolServer>& runningServer() {
    static std::unique_ptr<norvi::ProtocolServer> server;
    return server;
}

std::shared_ptr<norvi::SampleShop>& runningShop() {
    static std::shared_ptr<norvi::SampleShop> shop;
    return shop;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int norvi_sample_server_start(const char* dataDir) {
    std::lock_guard lock(serverMutex());
    auto& server = runningServer();
    // A second start while the server runs answers the same port and leaves the routes as they
    // are.
    if (server && server->isRunning()) return server->port();
    server = std::make_unique<norvi::ProtocolServer>();
    runningShop() = norvi::installSampleRoutes(*server, dataDir ? dataDir : "");
    // On a failed start both slots are emptied, so a later start begins afresh and paid answers 0
    // meanwhile.
    if (!server->start(0)) {
        server.reset();
        runningShop().reset();
        return 0;
    }
    return server->port();
}

extern "C" __attribute__((visibility("default"))) void norvi_sample_server_stop(void) {
    std::lock_guard lock(serverMutex());
    auto& server = runningServer();
    if (server) server->stop();
    server.reset();
    runningShop().reset();
}

extern "C" __attribute__((visibility("default"))) int norvi_sample_server_paid(const char* trade) {
    std::shared_ptr<norvi::SampleShop> shop;
    {
        std::lock_guard lock(serverMutex());
        // The shop is copied out under the server mutex and used after that lock is released, so a
        // concurrent stop cannot free it mid-call; the shop's own mutex then guards markPaid.
        shop = runningShop();
    }
    if (!shop || !trade) return 0;
    std::lock_guard lock(shop->mutex);
    return shop->markPaid(std::string(trade)) ? 1 : 0;
}

/*
 * Opens the sample server's shared module with dlopen on the first start and keeps it open, looks
 * up its start, stop and paid entry points, and forwards to them. stop and notifyPaid reach the
 * module only after a start that returned a port, since running_ gates both. The destructor calls
 * stop.
 */
#include "SampleServerModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "EmbeddedSampleServer.h"

namespace norvi {

namespace {

std::string modulePath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Resolved beside the executable through /proc/self/exe. If that link cannot be read, the bare
    // name is passed, and dlopen searches the library paths for it.
    return ec ? std::string(NORVI_SAMPLE_SERVER_MODULE) : (self.parent_path() / NORVI_SAMPLE_SERVER_MODULE).string();
}

}  // namespace

SampleServerModule::~SampleServerModule() { stop(); }

int SampleServerModule::start(const std::string& dataDir, std::string& error) {
    if (!handle_) {
        const std::string path = modulePath();
        // Loaded for good: its threads and the data they serve live until the process ends.
        handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            error = why ? why : "cannot open " + path;
            return 0;
        }
    }
    // Looked up on every start, so a later start reuses the open handle.
    auto startFn = reinterpret_cast<NorviSampleServerStart>(::dlsym(handle_, "norvi_sample_server_start"));
    stop_ = reinterpret_cast<NorviSampleServerStop>(::dlsym(handle_, "norvi_sample_server_stop"));
    // The paid entry is optional. Without it, notifyPaid answers false.
    paid_ = reinterpret_cast<NorviSampleServerPaid>(::dlsym(handle_, "norvi_sample_server_paid"));
    if (!startFn || !stop_) {
        error = modulePath() + " is not the sample server module";
        // Cleared so that a later stop() never calls into a module that failed this check.
        stop_ = nullptr;
        return 0;
    }
    int port = startFn(dataDir.c_str());
    // A port of zero or less means the module could not listen, and running_ stays false.
    if (port <= 0) {
        error = "it could not listen on a loopback port";
        return 0;
    }
    running_ = true;
    return port;
}

bool SampleServerModule::notifyPaid(const std::string& trade) { return running_ && paid_ && paid_(trade.c_str()) == 1; }

void SampleServerModule::stop() {
    if (running_ && stop_) stop_();
    running_ = false;
}

}  // namespace norvi

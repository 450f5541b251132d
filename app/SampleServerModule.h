#pragma once

#include <string>

namespace norvi {

// Runs the sample server from its module beside the program, opened on the first start() only.
class SampleServerModule {
public:
    SampleServerModule() = default;
    ~SampleServerModule();  // stops
    SampleServerModule(const SampleServerModule&) = delete;
    SampleServerModule& operator=(const SampleServerModule&) = delete;

    // Serves the data folder on a free loopback port; answers the port, or 0 with why in `error`.
    int start(const std::string& dataDir, std::string& error);
    void stop();

private:
    void* handle_ = nullptr;
    void (*stop_)() = nullptr;
    bool running_ = false;
};

}  // namespace norvi

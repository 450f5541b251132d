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
    // Tells the running server that the payment with this trade number went through (the payment vendor's
    // notice); answers whether an unpaid order had that number.
    bool notifyPaid(const std::string& trade);

private:
    void* handle_ = nullptr;
    void (*stop_)() = nullptr;
    int (*paid_)(const char*) = nullptr;
    bool running_ = false;
};

}  // namespace norvi

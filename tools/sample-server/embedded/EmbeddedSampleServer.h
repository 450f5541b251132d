#pragma once

// The sample server as a module the client opens only when its settings name no server. A launch against a
// configured server then never loads the HTTP server library and the libraries behind it, whose load-time
// set-up (the TLS library's tables and messages among it) would otherwise run at every start.

extern "C" {

// Serves the sample data folder on a free 127.0.0.1 port; answers the port, or 0 when the server could not
// start. A second call while running answers the running server's port.
int norvi_sample_server_start(const char* dataDir);
// Stops the server and joins its threads; nothing when it is not running.
void norvi_sample_server_stop(void);
// The payment vendor's notice that the payment with this trade number (an order number; WeChat's prepay id)
// went through: the running server's shop marks the order paid. Answers 1 when an unpaid order had it.
int norvi_sample_server_paid(const char* trade);

using NorviSampleServerStart = int (*)(const char*);
using NorviSampleServerStop = void (*)(void);
using NorviSampleServerPaid = int (*)(const char*);
}

// The module's file name, beside the program.
#define NORVI_SAMPLE_SERVER_MODULE "norvi-sample-server.so"

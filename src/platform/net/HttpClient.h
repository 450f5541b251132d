#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvi {

// One file part of a multipart form.
struct FilePart {
    std::string name;         // form part name, e.g. "file" or "file[]"
    std::string path;         // the file sent
    std::string fileName;     // the file name the server sees; the path's last component when empty
    std::string contentType;  // the sender's type; the bytes decide for a picture (see FilePartType)
};

// A form POST. Without file parts the fields go URL-encoded, in order; with file parts the form is
// multipart: the fields first, in order, then the files.
struct FormRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<FilePart> files;
    double idleTimeout = 20;     // fails when no byte moved (either way) for this many seconds
    double connectTimeout = 20;  // fails when the connection is not made within this many seconds
    double totalTimeout = 0;     // fails when the whole transfer takes longer; 0 = no limit
    bool get = false;            // a plain GET of the URL instead (fields and files are not sent)
};

// Error codes of a failed transfer (libcurl's numbers, so logs stay searchable).
namespace HttpError {
constexpr int None = 0;
constexpr int CouldNotConnect = 7;
constexpr int PartialBody = 18;   // the connection closed before the announced body was complete
constexpr int ReadFile = 26;      // a file part could not be read
constexpr int TimedOut = 28;      // no activity for idleTimeout, or connect / total time-out
constexpr int BodyTooLarge = 63;  // the reply body exceeded HttpClient::kMaxBodyBytes
constexpr int EmptyReply = 52;    // the server closed without answering
}  // namespace HttpError

// The outcome of a request. ok: the transfer completed, whatever the HTTP status (a 500 page is a
// completed reply). Otherwise errorCode and errorText tell the transport failure.
struct HttpResult {
    bool ok = false;
    long status = 0;
    std::string body;
    int errorCode = HttpError::None;
    std::string errorText;
};

// The handle of an asynchronous request. cancel() (or dropping the last handle) guarantees that no report
// is delivered afterwards, even one already queued on the main loop. Cancel on the main thread.
class HttpTask {
public:
    ~HttpTask();
    HttpTask(const HttpTask&) = delete;
    HttpTask& operator=(const HttpTask&) = delete;

    void cancel();
    // True once the report was delivered or the task was cancelled.
    bool isFinished() const;
    bool isCancelled() const;

    struct State;

private:
    friend class HttpClient;
    explicit HttpTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Form POSTs over libcurl. The main loop drives all transfers (one curl multi handle, connections kept, at
// most kMaxHostConnections to a host): it sleeps in curl's poll beside its timers, and a report is posted to
// RunLoop::main() and runs there in the order the transfers ended.
class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 16u * 1024 * 1024;
    static constexpr long kMaxHostConnections = 6;
    // The overall bound of a synchronous send whose request sets no total time-out: a server that keeps
    // dripping a byte now and then must not hold the caller for ever.
    static constexpr double kSyncTotalTimeout = 60;

    static HttpClient& shared();
    // The library's one-time set-up (the TLS library's tables and settings file among it). Safe on any
    // thread before the client is made, so a launch can have it done on a worker meanwhile; making the
    // client waits for a set-up under way, and does it when nobody did.
    static void prepareLibrary();

    // Starts the request; onDone runs later on the main loop, exactly once, unless the task is cancelled
    // first. The returned handle must be kept: dropping it cancels the request. A POST goes out on the main
    // loop's next turn (cancelled before it, it is never sent); a GET started on the main thread goes out at
    // once.
    std::shared_ptr<HttpTask> start(FormRequest request, std::function<void(const HttpResult&)> onDone);

    // Sends the request and blocks the calling thread until it ends (same options, same outcome shape;
    // kSyncTotalTimeout when the request sets no total time-out). On the main thread it drives the shared
    // transfers inline (their reports are queued, not run); on another thread it uses connections of its own.
    HttpResult sendSync(FormRequest request);

    // A plain GET of the address (pictures), with the same time-outs, body limit and reporting as start().
    std::shared_ptr<HttpTask> get(const std::string& url, std::function<void(const HttpResult&)> onDone);

    // Requests started and neither reported nor cancelled yet.
    std::size_t inFlightCount() const;
    // Transfers the client still holds (cancelled ones leave on the main loop's next turn).
    std::size_t activeTransferCount() const;

    // Main thread. Transfers in progress end without reports (their tasks count as cancelled) and
    // sendSync() callers waiting on other threads get a failure. Later requests run as usual.
    void shutdown();

    // Drives the transfers for up to seconds without running the main loop's posted work or timers:
    // reports are queued as they would be while the main thread is busy elsewhere. Main thread.
    void performForTesting(double seconds);

    // Replaces the idle time-out of every request started afterwards (tests use a second or less so that
    // a silent server fails fast); 0 restores the requests' own values.
    void setIdleTimeoutForTesting(double seconds);
    // Replaces kSyncTotalTimeout for later synchronous sends; 0 restores it.
    void setSyncTotalTimeoutForTesting(double seconds);

    ~HttpClient();

    struct Impl;

private:
    HttpClient();
    std::unique_ptr<Impl> impl_;
};

}  // namespace norvi

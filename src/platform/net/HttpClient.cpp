#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace norvi {

static_assert(HttpError::CouldNotConnect == CURLE_COULDNT_CONNECT);
static_assert(HttpError::PartialBody == CURLE_PARTIAL_FILE);
static_assert(HttpError::ReadFile == CURLE_READ_ERROR);
static_assert(HttpError::TimedOut == CURLE_OPERATION_TIMEDOUT);
static_assert(HttpError::BodyTooLarge == CURLE_FILESIZE_EXCEEDED);
static_assert(HttpError::EmptyReply == CURLE_GOT_NOTHING);

using SteadyClock = std::chrono::steady_clock;

// Shared between the handle, the network thread and the queued report.
struct HttpTask::State {
    HttpClient::Impl* client = nullptr;
    std::mutex mutex;
    std::function<void(const HttpResult&)> onDone;
    std::atomic<bool> cancelled{false};
    bool delivered = false;
};

namespace {

// One transfer, owned by the network thread once queued.
struct Transfer {
    std::shared_ptr<HttpTask::State> state;            // asynchronous requests
    std::shared_ptr<std::promise<HttpResult>> promise;  // synchronous requests
    FormRequest request;

    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    SteadyClock::time_point lastActivity;
    curl_off_t lastUp = 0;
    curl_off_t lastDown = 0;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
    bool isCancelled() const { return state && state->cancelled.load(); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    t->lastActivity = SteadyClock::now();
    // libcurl's own size limit does not stop bodies of unknown length, so the bound is kept here.
    if (t->body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes the transfer fail
    }
    t->body.append(data, n);
    return n;
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->lastActivity = SteadyClock::now();
    return size * count;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

long toMillis(double seconds) {
    if (seconds <= 0) return 0;
    double ms = seconds * 1000.0;
    return ms > 2e9 ? 2000000000L : std::max(1L, static_cast<long>(ms));
}

HttpResult failure(int code, std::string text) {
    HttpResult r;
    r.ok = false;
    r.errorCode = code;
    r.errorText = std::move(text);
    return r;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------

struct HttpClient::Impl {
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<Transfer>> incoming;
    bool stopRequested = false;
    bool running = false;
    CURLM* multi = nullptr;
    std::thread thread;

    std::atomic<std::size_t> inFlight{0};
    std::atomic<std::size_t> active{0};
    std::atomic<double> idleOverride{0};

    // Network thread only.
    std::map<CURL*, std::shared_ptr<Transfer>> transfers;

    void ensureRunning();
    void enqueue(std::shared_ptr<Transfer> t);
    void wake();
    void loop();
    bool setUp(Transfer& t, HttpResult& failed);
    void finish(const std::shared_ptr<Transfer>& t, HttpResult result);
    void deliver(const std::shared_ptr<Transfer>& t, HttpResult result);
    void drop(CURL* easy);
};

void HttpClient::Impl::ensureRunning() {
    // Called with mutex held.
    if (running) return;
    multi = curl_multi_init();
    stopRequested = false;
    running = true;
    thread = std::thread([this] { loop(); });
}

void HttpClient::Impl::enqueue(std::shared_ptr<Transfer> t) {
    double idle = idleOverride;
    if (idle > 0) t->request.idleTimeout = idle;
    std::lock_guard lock(mutex);
    if (running && stopRequested) {
        // Shutting down: the network thread takes nothing more. A waiting caller gets its failure at once
        // (it would wait for ever); an asynchronous request is dropped unreported, as at shutdown.
        if (t->promise) t->promise->set_value(failure(CURLE_ABORTED_BY_CALLBACK, "the network was shut down"));
        return;
    }
    ensureRunning();
    incoming.push_back(std::move(t));
    curl_multi_wakeup(multi);
}

void HttpClient::Impl::wake() {
    std::lock_guard lock(mutex);
    if (running && multi) curl_multi_wakeup(multi);
}

bool HttpClient::Impl::setUp(Transfer& t, HttpResult& failed) {
    t.easy = curl_easy_init();
    if (!t.easy) {
        failed = failure(CURLE_OUT_OF_MEMORY, "cannot create a transfer");
        return false;
    }
    CURL* e = t.easy;
    const FormRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    long connectMs = toMillis(r.connectTimeout);
    if (connectMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    long totalMs = toMillis(r.totalTimeout);
    if (totalMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalMs);
    // No "Expect: 100-continue" round trip before large uploads.
    t.headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    if (r.get) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.files.empty()) {
        std::string form;
        for (const auto& [name, value] : r.fields) {
            char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
            char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
            if (!form.empty()) form += '&';
            if (n) form += n;
            form += '=';
            if (v) form += v;
            curl_free(n);
            curl_free(v);
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form.c_str());
    } else {
        t.mime = curl_mime_init(e);
        for (const auto& [name, value] : r.fields) {
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : r.files) {
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, file.name.c_str());
            if (curl_mime_filedata(part, file.path.c_str()) != CURLE_OK) {
                failed = failure(CURLE_READ_ERROR, "cannot read the file of part \"" + file.name + "\"");
                return false;
            }
            std::string fileName = file.fileName.empty() ? baseName(file.path) : file.fileName;
            curl_mime_filename(part, fileName.c_str());
            std::string type = file.contentType.empty() ? contentTypeForFileName(fileName) : file.contentType;
            curl_mime_type(part, type.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    }
    return true;
}

void HttpClient::Impl::deliver(const std::shared_ptr<Transfer>& t, HttpResult result) {
    if (t->promise) {
        t->promise->set_value(std::move(result));
        return;
    }
    if (!t->state || t->state->cancelled) return;
    std::shared_ptr<HttpTask::State> state = t->state;
    RunLoop::main().post([state, result = std::move(result)] {
        std::function<void(const HttpResult&)> onDone;
        {
            std::lock_guard lock(state->mutex);
            // A task cancelled after this report was queued still reports nothing.
            if (state->cancelled || state->delivered) return;
            state->delivered = true;
            onDone = std::move(state->onDone);
        }
        state->client->inFlight--;
        if (onDone) onDone(result);
    });
}

void HttpClient::Impl::finish(const std::shared_ptr<Transfer>& t, HttpResult result) {
    deliver(t, std::move(result));
}

void HttpClient::Impl::drop(CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    transfers.erase(easy);
    active = transfers.size();
}

void HttpClient::Impl::loop() {
    for (;;) {
        std::deque<std::shared_ptr<Transfer>> added;
        {
            std::lock_guard lock(mutex);
            if (stopRequested) break;
            added.swap(incoming);
        }
        const auto now = SteadyClock::now();
        for (auto& t : added) {
            if (t->isCancelled()) continue;
            HttpResult failed;
            if (!setUp(*t, failed)) {
                finish(t, std::move(failed));
                continue;
            }
            t->lastActivity = now;
            curl_multi_add_handle(multi, t->easy);
            transfers[t->easy] = t;
        }
        active = transfers.size();

        // Cancelled transfers leave at once; the others get their idle check.
        std::vector<std::shared_ptr<Transfer>> snapshot;
        for (auto& [easy, t] : transfers) snapshot.push_back(t);
        for (auto& t : snapshot) {
            if (t->isCancelled()) drop(t->easy);
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);

        int pending = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &pending)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = transfers.find(msg->easy_handle);
            if (it == transfers.end()) continue;
            std::shared_ptr<Transfer> t = it->second;
            CURLcode rc = msg->data.result;
            HttpResult result;
            if (rc == CURLE_OK) {
                result.ok = true;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
                result.body = std::move(t->body);
            } else if (t->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
                result = failure(HttpError::BodyTooLarge, "the reply body is larger than 16 MiB");
            } else {
                result = failure(rc, t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(rc));
            }
            drop(t->easy);
            finish(t, std::move(result));
        }

        // No byte moved either way for idleTimeout: the transfer has stalled.
        const auto checked = SteadyClock::now();
        snapshot.clear();
        for (auto& [easy, t] : transfers) snapshot.push_back(t);
        for (auto& t : snapshot) {
            curl_off_t up = 0, down = 0;
            curl_easy_getinfo(t->easy, CURLINFO_SIZE_UPLOAD_T, &up);
            curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
            if (up != t->lastUp || down != t->lastDown) {
                t->lastUp = up;
                t->lastDown = down;
                t->lastActivity = checked;
            }
            double idle = std::chrono::duration<double>(checked - t->lastActivity).count();
            if (t->request.idleTimeout > 0 && idle >= t->request.idleTimeout) {
                char text[96];
                std::snprintf(text, sizeof text, "no data moved for %.1f seconds", t->request.idleTimeout);
                drop(t->easy);
                finish(t, failure(HttpError::TimedOut, text));
            }
        }

        curl_multi_poll(multi, nullptr, 0, transfers.empty() ? 1000 : 50, nullptr);
    }

    // Shutting down: no reports for asynchronous requests; waiting callers get a failure.
    std::deque<std::shared_ptr<Transfer>> left;
    {
        std::lock_guard lock(mutex);
        left.swap(incoming);
    }
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(multi, easy);
        left.push_back(t);
    }
    transfers.clear();
    active = 0;
    for (auto& t : left) {
        if (t->promise) {
            t->promise->set_value(failure(CURLE_ABORTED_BY_CALLBACK, "the network was shut down"));
        } else if (t->state) {
            std::lock_guard lock(t->state->mutex);
            if (!t->state->cancelled && !t->state->delivered) {
                t->state->cancelled = true;
                inFlight--;
            }
        }
    }
}

// ------------------------------------------------------------------------------------------------------------

HttpTask::~HttpTask() { cancel(); }

void HttpTask::cancel() {
    std::function<void(const HttpResult&)> dropped;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled || state_->delivered) return;
        state_->cancelled = true;
        dropped = std::move(state_->onDone);
    }
    state_->client->inFlight--;
    state_->client->wake();
    // `dropped` (and what it holds) is released here, outside the lock.
}

bool HttpTask::isFinished() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled || state_->delivered;
}

bool HttpTask::isCancelled() const { return state_->cancelled; }

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // The main loop must outlive this object: reports may still be posted while the thread stops.
    RunLoop::main();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() { shutdown(); }

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpTask> HttpClient::start(FormRequest request, std::function<void(const HttpResult&)> onDone) {
    auto state = std::make_shared<HttpTask::State>();
    state->client = impl_.get();
    state->onDone = std::move(onDone);
    auto t = std::make_shared<Transfer>();
    t->state = state;
    t->request = std::move(request);
    impl_->inFlight++;
    impl_->enqueue(std::move(t));
    return std::shared_ptr<HttpTask>(new HttpTask(std::move(state)));
}

std::shared_ptr<HttpTask> HttpClient::get(const std::string& url, std::function<void(const HttpResult&)> onDone) {
    FormRequest request;
    request.url = url;
    request.get = true;
    return start(std::move(request), std::move(onDone));
}

HttpResult HttpClient::sendSync(FormRequest request) {
    auto t = std::make_shared<Transfer>();
    t->request = std::move(request);
    t->promise = std::make_shared<std::promise<HttpResult>>();
    std::future<HttpResult> future = t->promise->get_future();
    impl_->inFlight++;
    impl_->enqueue(std::move(t));
    HttpResult result = future.get();
    impl_->inFlight--;
    return result;
}

void HttpClient::setIdleTimeoutForTesting(double seconds) { impl_->idleOverride = seconds > 0 ? seconds : 0; }

std::size_t HttpClient::inFlightCount() const { return impl_->inFlight; }

std::size_t HttpClient::activeTransferCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->active + impl_->incoming.size();
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->running) return;
        impl_->stopRequested = true;
        curl_multi_wakeup(impl_->multi);
    }
    impl_->thread.join();
    std::lock_guard lock(impl_->mutex);
    curl_multi_cleanup(impl_->multi);
    impl_->multi = nullptr;
    impl_->running = false;
}

std::string HttpClient::contentTypeForFileName(const std::string& fileName) {
    auto dot = fileName.find_last_of('.');
    auto slash = fileName.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return "application/octet-stream";
    std::string ext = fileName.substr(dot + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "png") return "image/png";
    if (ext == "gif") return "image/gif";
    return "application/octet-stream";
}

}  // namespace norvi

#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/net/FilePartType.h"

namespace norvi {

static_assert(HttpError::CouldNotConnect == CURLE_COULDNT_CONNECT);
static_assert(HttpError::PartialBody == CURLE_PARTIAL_FILE);
static_assert(HttpError::ReadFile == CURLE_READ_ERROR);
static_assert(HttpError::TimedOut == CURLE_OPERATION_TIMEDOUT);
static_assert(HttpError::BodyTooLarge == CURLE_FILESIZE_EXCEEDED);
static_assert(HttpError::EmptyReply == CURLE_GOT_NOTHING);

using SteadyClock = std::chrono::steady_clock;

// Shared between the handle, the client and the queued report.
struct HttpTask::State {
    HttpClient::Impl* client = nullptr;
    std::mutex mutex;
    std::function<void(const HttpResult&)> onDone;
    std::atomic<bool> cancelled{false};
    bool delivered = false;
};

// Named (not anonymous): HttpClient::Impl holds these types.
namespace httpclient_internal {

// One transfer, from its set-up to its outcome.
struct Transfer {
    std::shared_ptr<HttpTask::State> state;  // asynchronous requests
    std::optional<HttpResult> syncResult;    // synchronous requests: set when the transfer ends
    bool sync = false;
    FormRequest request;

    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string form;  // the URL-encoded fields; libcurl reads them from here while the transfer runs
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

size_t onHttpBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    t->lastActivity = SteadyClock::now();
    // libcurl's own size limit does not stop bodies of unknown length, so the bound is kept here.
    if (t->body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes the transfer fail
    }
    // A body of announced length grows once instead of doubling its way there (each step a copy of all
    // before it); a length past the bound is not trusted with memory.
    if (t->body.empty() && t->easy) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > curl_off_t(n) && announced <= curl_off_t(HttpClient::kMaxBodyBytes))
            t->body.reserve(std::size_t(announced));
    }
    t->body.append(data, n);
    return n;
}

size_t onHttpHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->lastActivity = SteadyClock::now();
    return size * count;
}

std::string baseNameOfPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

long secondsToMillis(double seconds) {
    if (seconds <= 0) return 0;
    double ms = seconds * 1000.0;
    return ms > 2e9 ? 2000000000L : std::max(1L, static_cast<long>(ms));
}

HttpResult httpFailure(int code, std::string text) {
    HttpResult r;
    r.ok = false;
    r.errorCode = code;
    r.errorText = std::move(text);
    return r;
}

HttpResult shutDownFailure() { return httpFailure(CURLE_ABORTED_BY_CALLBACK, "the network was shut down"); }

// The outcome of a transfer that libcurl reported done.
HttpResult outcomeOf(Transfer& t, CURLcode rc) {
    HttpResult result;
    if (rc == CURLE_OK) {
        result.ok = true;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(t.body);
    } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        result = httpFailure(HttpError::BodyTooLarge, "the reply body is larger than 16 MiB");
    } else {
        result = httpFailure(rc, t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(rc));
    }
    return result;
}

// Notes bytes that moved since the last look; answers the failure of a transfer silent for idleTimeout.
std::optional<HttpResult> stalled(Transfer& t, SteadyClock::time_point now) {
    curl_off_t up = 0, down = 0;
    curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    if (up != t.lastUp || down != t.lastDown) {
        t.lastUp = up;
        t.lastDown = down;
        t.lastActivity = now;
    }
    if (t.request.idleTimeout <= 0) return std::nullopt;
    if (std::chrono::duration<double>(now - t.lastActivity).count() < t.request.idleTimeout) return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text, "no data moved for %.1f seconds", t.request.idleTimeout);
    return httpFailure(HttpError::TimedOut, text);
}

// Seconds until the transfer's silence would end it (at most `cap`).
double untilStalled(const Transfer& t, SteadyClock::time_point now, double cap) {
    if (t.request.idleTimeout <= 0) return cap;
    double left = t.request.idleTimeout - std::chrono::duration<double>(now - t.lastActivity).count();
    return std::clamp(left, 0.0, cap);
}

int pollMillis(double seconds) { return static_cast<int>(std::clamp(seconds * 1000.0 + 0.999, 0.0, 1e6)); }

// Sets the transfer up on `reuse` (a handle that curl_easy_reset() cleared) or on a new handle.
bool setUpTransfer(Transfer& t, HttpResult& failed, CURL* reuse);

// Percent-encoding as curl_easy_escape does it (letters, digits and "-._~" stay), without its 8 MB limit
// on one value, past which it gives nothing and the field would go out empty.
void appendFormEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

}  // namespace httpclient_internal

using namespace httpclient_internal;

// ------------------------------------------------------------------------------------------------------------

struct HttpClient::Impl : RunLoop::Source {
    // Main thread only, apart from curl_multi_wakeup.
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<Transfer>> transfers;
    // Handles of ended transfers, cleared and ready for the next: a new handle costs more to make and to
    // free than the rest of a small request's own work.
    std::vector<CURL*> spareEasies;

    mutable std::mutex mutex;
    std::deque<std::shared_ptr<Transfer>> incoming;  // started on other threads
    std::vector<CURLM*> spareMultis;                 // for synchronous sends on other threads
    std::vector<CURLM*> busyMultis;
    std::uint64_t shutdowns = 0;

    std::atomic<std::size_t> inFlight{0};
    std::atomic<std::size_t> active{0};
    std::atomic<double> idleOverride{0};
    std::atomic<double> syncTotalOverride{0};

    Impl() {
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    }
    ~Impl() override {
        for (CURL* e : spareEasies) curl_easy_cleanup(e);
        for (CURLM* m : spareMultis) curl_multi_cleanup(m);
        curl_multi_cleanup(multi);
    }

    bool perform() override;
    bool hasWork() const override {
        if (!transfers.empty()) return true;
        std::lock_guard lock(mutex);
        return !incoming.empty();
    }
    void wait(double seconds) override { curl_multi_poll(multi, nullptr, 0, pollMillis(waitBound(seconds)), nullptr); }
    void wake() override { curl_multi_wakeup(multi); }

    void prepare(Transfer& t, bool sync) const;
    void add(const std::shared_ptr<Transfer>& t);
    void drop(CURL* easy);
    void finish(const std::shared_ptr<Transfer>& t, HttpResult result);
    double waitBound(double seconds) const;
    HttpResult sendOnMainThread(std::shared_ptr<Transfer> t);
    HttpResult sendAlone(Transfer& t);
    void shutdown();
};

void HttpClient::Impl::prepare(Transfer& t, bool sync) const {
    double idle = idleOverride;
    if (idle > 0) t.request.idleTimeout = idle;
    t.sync = sync;
    if (sync && t.request.totalTimeout <= 0) {
        double total = syncTotalOverride;
        t.request.totalTimeout = total > 0 ? total : kSyncTotalTimeout;
    }
}

void HttpClient::Impl::add(const std::shared_ptr<Transfer>& t) {
    HttpResult failed;
    CURL* reuse = nullptr;
    if (!spareEasies.empty()) {
        reuse = spareEasies.back();
        spareEasies.pop_back();
    }
    if (!setUpTransfer(*t, failed, reuse)) {
        finish(t, std::move(failed));
        return;
    }
    t->lastActivity = SteadyClock::now();
    curl_multi_add_handle(multi, t->easy);
    transfers[t->easy] = t;
    active = transfers.size();
}

void HttpClient::Impl::drop(CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    auto it = transfers.find(easy);
    if (it != transfers.end()) {
        // The handle goes back to the spares, cleared of every option (and so of every pointer into the
        // transfer); the transfer no longer owns it.
        if (spareEasies.size() < static_cast<std::size_t>(kMaxHostConnections)) {
            curl_easy_reset(easy);
            spareEasies.push_back(easy);
            it->second->easy = nullptr;
        }
        transfers.erase(it);
    }
    active = transfers.size();
}

void HttpClient::Impl::finish(const std::shared_ptr<Transfer>& t, HttpResult result) {
    if (t->sync) {
        t->syncResult = std::move(result);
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

bool HttpClient::Impl::perform() {
    std::deque<std::shared_ptr<Transfer>> added;
    {
        std::lock_guard lock(mutex);
        added.swap(incoming);
    }
    if (added.empty() && transfers.empty()) return false;
    for (auto& t : added)
        if (!t->isCancelled()) add(t);

    // Cancelled transfers leave at once.
    std::vector<CURL*> cancelled;
    for (auto& [easy, t] : transfers)
        if (t->isCancelled()) cancelled.push_back(easy);
    for (CURL* easy : cancelled) drop(easy);

    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);

    bool ended = false;
    int pending = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &pending)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers.find(msg->easy_handle);
        if (it == transfers.end()) continue;
        std::shared_ptr<Transfer> t = it->second;
        HttpResult result = outcomeOf(*t, msg->data.result);
        drop(t->easy);
        finish(t, std::move(result));
        ended = true;
    }

    // No byte moved either way for idleTimeout: the transfer has stalled.
    const auto now = SteadyClock::now();
    std::vector<std::pair<std::shared_ptr<Transfer>, HttpResult>> silent;
    for (auto& [easy, t] : transfers)
        if (auto failed = stalled(*t, now)) silent.emplace_back(t, std::move(*failed));
    for (auto& [t, failed] : silent) {
        drop(t->easy);
        finish(t, std::move(failed));
        ended = true;
    }
    return ended || !added.empty() || !cancelled.empty();
}

double HttpClient::Impl::waitBound(double seconds) const {
    const auto now = SteadyClock::now();
    for (auto& [easy, t] : transfers) seconds = untilStalled(*t, now, seconds);
    return seconds;
}

HttpResult HttpClient::Impl::sendOnMainThread(std::shared_ptr<Transfer> t) {
    add(t);
    while (!t->syncResult) {
        perform();
        if (t->syncResult) break;
        curl_multi_poll(multi, nullptr, 0, pollMillis(waitBound(1.0)), nullptr);
    }
    return std::move(*t->syncResult);
}

// A synchronous send on a thread other than the main one: a multi handle of its own (kept for the next such
// send, with its connections), which shutdown() wakes and ends.
HttpResult HttpClient::Impl::sendAlone(Transfer& t) {
    CURLM* m = nullptr;
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex);
        generation = shutdowns;
        if (!spareMultis.empty()) {
            m = spareMultis.back();
            spareMultis.pop_back();
        } else {
            m = curl_multi_init();
            curl_multi_setopt(m, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
        }
        busyMultis.push_back(m);
    }
    std::optional<HttpResult> result;
    if (!setUpTransfer(t, result.emplace(), nullptr)) {
        // result holds the set-up failure
    } else {
        result.reset();
        t.lastActivity = SteadyClock::now();
        curl_multi_add_handle(m, t.easy);
        while (!result) {
            {
                std::lock_guard lock(mutex);
                if (shutdowns != generation) {
                    result = shutDownFailure();
                    break;
                }
            }
            int stillRunning = 0;
            curl_multi_perform(m, &stillRunning);
            int pending = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &pending))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == t.easy) result = outcomeOf(t, msg->data.result);
            if (result) break;
            if (auto failed = stalled(t, SteadyClock::now())) {
                result = std::move(failed);
                break;
            }
            curl_multi_poll(m, nullptr, 0, pollMillis(untilStalled(t, SteadyClock::now(), 1.0)), nullptr);
        }
        curl_multi_remove_handle(m, t.easy);
    }
    std::lock_guard lock(mutex);
    busyMultis.erase(std::find(busyMultis.begin(), busyMultis.end(), m));
    spareMultis.push_back(m);
    return std::move(*result);
}

void HttpClient::Impl::shutdown() {
    std::deque<std::shared_ptr<Transfer>> left;
    {
        std::lock_guard lock(mutex);
        ++shutdowns;
        for (CURLM* m : busyMultis) curl_multi_wakeup(m);
        left.swap(incoming);
    }
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(multi, easy);
        left.push_back(t);
    }
    transfers.clear();
    active = 0;
    for (auto& t : left) {
        if (t->sync) {
            t->syncResult = shutDownFailure();
        } else if (t->state) {
            std::lock_guard lock(t->state->mutex);
            if (!t->state->cancelled && !t->state->delivered) {
                t->state->cancelled = true;
                inFlight--;
            }
        }
    }
}

namespace httpclient_internal {

bool setUpTransfer(Transfer& t, HttpResult& failed, CURL* reuse) {
    t.easy = reuse ? reuse : curl_easy_init();
    if (!t.easy) {
        failed = httpFailure(CURLE_OUT_OF_MEMORY, "cannot create a transfer");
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
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onHttpBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHttpHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    long connectMs = secondsToMillis(r.connectTimeout);
    if (connectMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    long totalMs = secondsToMillis(r.totalTimeout);
    if (totalMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalMs);
    // No "Expect: 100-continue" round trip before large uploads.
    t.headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    if (r.get) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.files.empty()) {
        std::string& form = t.form;
        for (const auto& [name, value] : r.fields) {
            if (!form.empty()) form += '&';
            appendFormEscaped(form, name);
            form += '=';
            appendFormEscaped(form, value);
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, form.c_str());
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
                failed = httpFailure(CURLE_READ_ERROR, "cannot read the file of part \"" + file.name + "\"");
                return false;
            }
            std::string fileName = file.fileName.empty() ? baseNameOfPath(file.path) : file.fileName;
            curl_mime_filename(part, fileName.c_str());
            const std::string type = FilePartType::declaredForFile(file.path, file.contentType);
            curl_mime_type(part, type.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    }
    return true;
}

}  // namespace httpclient_internal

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
    // The loop's next turn takes the transfer out; a loop asleep in curl's poll wakes for it.
    state_->client->wake();
    // `dropped` (and what it holds) is released here, outside the lock.
}

bool HttpTask::isFinished() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled || state_->delivered;
}

bool HttpTask::isCancelled() const { return state_->cancelled; }

void HttpClient::prepareLibrary() {
    static std::once_flag prepared;
    std::call_once(prepared, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::HttpClient() {
    // The main loop must outlive this object: it holds the client as its source until the client goes.
    RunLoop::main();
    prepareLibrary();
    impl_ = std::make_unique<Impl>();
    RunLoop::main().setSource(impl_.get());
}

HttpClient::~HttpClient() {
    RunLoop::main().setSource(nullptr);
    impl_->shutdown();
}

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
    const bool getNow = request.get;
    t->request = std::move(request);
    impl_->prepare(*t, false);
    impl_->inFlight++;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(t));
    }
    if (!RunLoop::main().isMainThread()) {
        // The loop's next turn sets the transfer up; it may be asleep.
        RunLoop::main().wakeUp();
    } else if (getNow) {
        // A GET changes nothing on the server, so it goes out now rather than at the loop's next turn: its
        // connection and the server's answer then overlap what the caller still does in this turn (a screen
        // asking for its pictures while it builds its rows). The report still comes on a later turn. A form
        // POST keeps waiting for that turn: one cancelled in the turn that started it never reaches the server.
        impl_->perform();
    }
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
    impl_->prepare(*t, true);
    impl_->inFlight++;
    HttpResult result = RunLoop::main().isMainThread() ? impl_->sendOnMainThread(t) : impl_->sendAlone(*t);
    impl_->inFlight--;
    return result;
}

void HttpClient::performForTesting(double seconds) {
    impl_->perform();
    if (impl_->hasWork()) impl_->wait(seconds);
    impl_->perform();
}

void HttpClient::setIdleTimeoutForTesting(double seconds) { impl_->idleOverride = seconds > 0 ? seconds : 0; }

void HttpClient::setSyncTotalTimeoutForTesting(double seconds) { impl_->syncTotalOverride = seconds > 0 ? seconds : 0; }

std::size_t HttpClient::inFlightCount() const { return impl_->inFlight; }

std::size_t HttpClient::activeTransferCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->active + impl_->incoming.size();
}

void HttpClient::shutdown() { impl_->shutdown(); }

}  // namespace norvi

#include "core/ReplyDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/NetworkManager.h"
#include "platform/foundation/RunLoop.h"

namespace norvi {

struct ReplyDecoder::Entry {
    Done done;
    bool ready = false;
    bool cancelled = false;
    bool delivered = false;
    // Set by the worker, read on the main loop after the worker's post.
    std::string body;
    bool aes = false;
    std::optional<std::string> aesKey;
    std::size_t bodySize = 0;
    std::optional<std::string> text;
    std::optional<nlohmann::json> reply;

    void decode(std::string_view from) {
        text = decodeReplyText(from, aes, aesKey);
        reply = parseReplyObject(text);
    }
};

// One thread that decodes large bodies, in the order they came.
struct ReplyDecoder::Worker {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::shared_ptr<Entry>> queue;
    std::vector<nlohmann::json> disposals;  // delivered trees the worker frees
    bool stopping = false;
    bool held = false;  // tests keep a large body undecoded while they end its request
    std::thread thread;

    void dispose(nlohmann::json tree) {
        {
            std::lock_guard lock(mutex);
            disposals.push_back(std::move(tree));
            if (!thread.joinable()) thread = std::thread([this] { run(); });
        }
        cv.notify_one();
    }
    void push(std::shared_ptr<Entry> entry) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(entry));
            if (!thread.joinable()) thread = std::thread([this] { run(); });
        }
        cv.notify_one();
    }
    // A body nobody waits for is not decoded: it leaves the queue unless the worker has taken it already.
    void forget(const std::shared_ptr<Entry>& entry) {
        std::string body;
        {
            std::lock_guard lock(mutex);
            auto it = std::find(queue.begin(), queue.end(), entry);
            if (it == queue.end()) return;
            queue.erase(it);
            body.swap(entry->body);
        }
        // `body` is freed here, outside the lock.
    }
    std::size_t waiting() {
        std::lock_guard lock(mutex);
        return queue.size();
    }
    void run() {
        for (;;) {
            std::shared_ptr<Entry> entry;
            std::vector<nlohmann::json> trees;
            {
                std::unique_lock lock(mutex);
                cv.wait(lock, [&] { return stopping || (!held && !queue.empty()) || !disposals.empty(); });
                if (stopping) return;
                trees.swap(disposals);
                if (!held && !queue.empty()) {
                    entry = std::move(queue.front());
                    queue.pop_front();
                }
            }
            trees.clear();
            if (!entry) continue;
            entry->decode(entry->body);
            entry->body = std::string();
            RunLoop::main().post([entry] {
                entry->ready = true;
                ReplyDecoder::shared().deliverReady();
            });
        }
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        cv.notify_one();
        if (thread.joinable()) thread.join();
    }
};

void ReplyDecoder::holdWorkerForTesting(bool hold) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->held = hold;
    }
    worker_->cv.notify_one();
}

ReplyDecoder::ReplyDecoder() : worker_(std::make_unique<Worker>()) {
    // What the worker uses must outlive it, and statics end in the reverse order they were made: the main
    // loop, which takes the worker's posts, and the JSON reader's state are made before this decoder. A
    // worker still reading a body at the process's exit would otherwise call into the reader's freed state.
    RunLoop::main();
    prepareJsonReading();
}

std::size_t ReplyDecoder::waitingForWorkerCount() const { return worker_->waiting(); }

ReplyDecoder::~ReplyDecoder() = default;

ReplyDecoder& ReplyDecoder::shared() {
    static ReplyDecoder decoder;
    return decoder;
}

std::shared_ptr<ReplyDecoder::Ticket> ReplyDecoder::submit(std::string_view body, bool aes,
                                                           std::optional<std::string> aesKey, Done done) {
    auto entry = std::make_shared<Entry>();
    entry->done = std::move(done);
    entry->aes = aes;
    entry->aesKey = std::move(aesKey);
    entry->bodySize = body.size();
    if (body.size() > kWorkerThreshold) {
        entry->body.assign(body);
        line_.push_back(entry);
        worker_->push(entry);
        return std::make_shared<Ticket>(std::move(entry));
    }
    entry->decode(body);
    return enqueue(std::move(entry));
}

std::shared_ptr<ReplyDecoder::Ticket> ReplyDecoder::submitEmpty(Done done) {
    auto entry = std::make_shared<Entry>();
    entry->done = std::move(done);
    return enqueue(std::move(entry));
}

std::shared_ptr<ReplyDecoder::Ticket> ReplyDecoder::enqueue(std::shared_ptr<Entry> entry) {
    entry->ready = true;
    line_.push_back(entry);
    return std::make_shared<Ticket>(std::move(entry));
}

void ReplyDecoder::deliverLater() {
    if (deliveryPosted_) return;
    deliveryPosted_ = true;
    RunLoop::main().post([] {
        ReplyDecoder::shared().deliveryPosted_ = false;
        ReplyDecoder::shared().deliverReady();
    });
}

void ReplyDecoder::deliverReady() {
    // A receiver may submit or cancel; the outer call goes on with the line.
    if (flushing_) return;
    flushing_ = true;
    while (!line_.empty() && (line_.front()->ready || line_.front()->cancelled)) {
        std::shared_ptr<Entry> entry = std::move(line_.front());
        line_.pop_front();
        if (entry->cancelled) continue;
        entry->delivered = true;
        Done done = std::move(entry->done);
        if (done) done(entry->text, entry->reply);
        // The receiver had its turn with the results. Freeing a large tree's many small blocks takes
        // about as long as building them: the worker does it, off the loop.
        if (entry->bodySize > kDisposeOnWorkerSize && entry->reply) worker_->dispose(std::move(*entry->reply));
        entry->reply.reset();
        entry->text.reset();
    }
    flushing_ = false;
}

void ReplyDecoder::Ticket::cancel() {
    if (entry_->delivered || entry_->cancelled) return;
    entry_->cancelled = true;
    entry_->done = nullptr;
    ReplyDecoder::shared().worker_->forget(entry_);
    ReplyDecoder::shared().deliverLater();
}

bool ReplyDecoder::Ticket::isPending() const { return !entry_->delivered && !entry_->cancelled; }

}  // namespace norvi

#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Turns reply bodies into reply objects for the request layer. A small body is decoded at once on the main
// loop; a body past kWorkerThreshold is decoded on a worker thread, so a large reply never takes the
// loop's frame. Either way the results reach their receivers on the main loop in the order the bodies were
// submitted, and a cancelled ticket's receiver is never called. Main thread only, apart from the worker.
class ReplyDecoder {
public:
    static constexpr std::size_t kWorkerThreshold = 256 * 1024;
    // A delivered reply whose body was larger than this is freed on the worker.
    static constexpr std::size_t kDisposeOnWorkerSize = 32 * 1024;

    // The decoded text (nothing when it did not decode) and the reply object (nothing when the text does not
    // parse as an object).
    using Done = std::function<void(std::optional<std::string>& text, std::optional<nlohmann::json>& reply)>;

    struct Entry;
    // A submitted body's place in the line.
    class Ticket {
    public:
        explicit Ticket(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        // The receiver is not called afterwards; later results no longer wait for this one, and a body the
        // worker has not taken yet is never decoded.
        void cancel();
        // Submitted and neither delivered nor cancelled.
        bool isPending() const;

    private:
        std::shared_ptr<Entry> entry_;
    };

    static ReplyDecoder& shared();

    // Decodes the body with the given settings (AES with its key text, or Base64) and hands the outcome to
    // done in line. Nothing is delivered before deliverReady() or the main loop's next turn, so the caller
    // can keep the ticket first.
    std::shared_ptr<Ticket> submit(std::string_view body, bool aes, std::optional<std::string> aesKey, Done done);
    // A place in the line for an outcome that needs no decoding (a failed transfer): done gets two empty
    // values once the results submitted before it were delivered.
    std::shared_ptr<Ticket> submitEmpty(Done done);
    // Delivers the results at the head of the line that are ready. A receiver may destroy its submitter.
    void deliverReady();

    // Results waiting for their turn or their worker.
    std::size_t pendingCount() const { return line_.size(); }
    // Bodies the worker has not taken yet. A cancelled body leaves at once and is never decoded.
    std::size_t waitingForWorkerCount() const;
    // While held, the worker takes no body to decode, so a test can end a request whose large reply has
    // arrived but is not decoded yet.
    void holdWorkerForTesting(bool hold);

    ~ReplyDecoder();
    ReplyDecoder(const ReplyDecoder&) = delete;
    ReplyDecoder& operator=(const ReplyDecoder&) = delete;

    struct Worker;

private:
    ReplyDecoder();
    std::shared_ptr<Ticket> enqueue(std::shared_ptr<Entry> entry);
    // A cancelled head no longer holds back the results behind it: they go on the loop's next turn.
    void deliverLater();

    std::deque<std::shared_ptr<Entry>> line_;
    bool flushing_ = false;
    bool deliveryPosted_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace norvi

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One file part of a recorded multipart request.
struct RecordedFilePart {
    std::string name;         // the form part name, e.g. "file[]"
    std::string fileName;
    std::string contentType;
    std::size_t size = 0;
    std::string content;
};

// What the server saw of one request.
struct RecordedRequest {
    std::string path;
    int remotePort = 0;       // the client's port: equal ports mean a reused connection
    std::string contentType;                                 // the request's Content-Type header
    std::vector<std::pair<std::string, std::string>> fields;  // form fields in the order they came
    std::vector<RecordedFilePart> files;                       // file parts in the order they came
    std::string rType;                                         // the r_type field ("" when absent)
    std::string iType;                                         // the i_type field ("" when absent)
    bool decoded = false;   // requestData decoded to text that parses as a JSON object
    std::string jsonText;   // the decoded request text (empty when it did not decode)
    std::string ctl;
    std::string act;

    // The decoded request dictionary; an empty object when it did not decode.
    nlohmann::json dict() const;
    // The value of a form field, or nothing when the field is absent.
    std::optional<std::string> field(const std::string& name) const;
};

// Replies that break the protocol on purpose, for tests of the client's transport and decoding.
struct HostileReply {
    enum class Kind {
        Hang,           // answers nothing until the server stops
        SlowDrip,       // the normal encoded reply, one byte every dripIntervalMs
        Html500,        // an HTML error page with status 500
        Truncated,      // Content-Length larger than what is sent, then the connection closes
        BadBase64,      // a body that is not Base64
        BadAesPadding,  // Base64 of AES blocks whose PKCS#7 padding is wrong
        Oversized,      // oversizedBytes of body, chunked (or with Content-Length when announceLength)
        DeeplyNested,   // an encoded JSON text nested `depth` levels deep
        EncodedText,    // `text` (need not be JSON) encoded the way the request came
    };
    Kind kind = Kind::Hang;
    int dripIntervalMs = 1500;
    int depth = 100000;
    std::size_t oversizedBytes = 17u * 1024 * 1024;
    bool announceLength = false;
    std::string text;
};

// A loopback server that speaks the client's protocol: a form POST (URL-encoded or multipart) with the
// fields requestData, r_type and i_type, on any path. requestData is Base64 of the JSON request text, or,
// for r_type "4", Base64 of its AES-128-ECB/PKCS#7 ciphertext. Requests are routed by ctl/act to a handler,
// a hostile reply or a JSON file of the data folder ("<ctl>_<act>.json", then "<ctl>.json"); the reply is
// encoded the way the request came. Its decoding is its own (OpenSSL EVP and its own Base64), apart from the
// client's codecs, so one mistake cannot hide on both sides.
class ProtocolServer {
public:
    // Gets the decoded request dictionary and the recorded request; returns the reply (normally an object).
    using Handler = std::function<nlohmann::json(const nlohmann::json& request, const RecordedRequest& recorded)>;

    ProtocolServer();
    ~ProtocolServer();  // stops
    ProtocolServer(const ProtocolServer&) = delete;
    ProtocolServer& operator=(const ProtocolServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and serves on threads of its own. False when binding fails.
    bool start(int port = 0);
    // Ends hanging and dripping replies, closes the listener and joins the server's threads.
    void stop();
    bool isRunning() const;
    int port() const;

    // Settings; may be changed while the server runs.
    void setDataDir(const std::string& dir);
    void setAesKey(const std::string& keyText);
    // act "*" matches any act of that ctl; an exact act wins over "*".
    void on(const std::string& ctl, const std::string& act, Handler handler);
    void setHostile(const std::string& ctl, const std::string& act, HostileReply reply);
    void clearRoutes();

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // Blocks until at least n requests were recorded or the time is up; answers whether they were.
    bool waitForRequests(std::size_t n, double timeoutSeconds) const;

    // The server's own codec, exposed for known-answer tests. keyText follows the client's key rule: its
    // UTF-8 bytes up to a first zero byte, zero padded, the first 16 bytes used as the AES-128 key.
    static std::optional<std::string> decodeBase64(const std::string& text);
    static std::string encodeBase64(const std::string& bytes);
    static std::optional<std::string> decodeRequestData(const std::string& requestData, bool aes,
                                                        const std::string& keyText);
    static std::optional<std::string> encodeReplyText(const std::string& text, bool aes, const std::string& keyText);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace norvi

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ReplyDecoder.h"

namespace norvi {

class HttpTask;
class RequestTrace;
struct HttpResult;
struct FilePart;

// The request layer object a screen owns. It completes a request dictionary with the common keys,
// encodes it, posts it to the server and reports the decoded reply to its delegate on the main loop.
// One asynchronous request at a time: a new send silently ends the previous one.
class NetworkManager {
public:
    NetworkManager();
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    std::weak_ptr<HttpDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<HttpDelegate> delegate) { delegate_ = std::move(delegate); }

    // The ordinary send. addUserPwd has no effect (the common keys always travel); useDataCached stores
    // the reply and lets the stored copy stand in when the transfer fails.
    void startAsynchronous(nlohmann::json& dict, bool addUserPwd, bool useDataCached);
    // Uploads (never cached): "image_head.jpg" as "file"; imagesCount files "image_%d.jpg" as "file[]";
    // or one file at a path under the given part name. Each part is declared as what its bytes are (a JPEG
    // goes as image/jpeg whatever its file name says); the file name travels as it stands.
    void startAsynImageResponse(nlohmann::json& dict);
    void startAsynImageResponse(nlohmann::json& dict, std::size_t imagesCount);
    void startAsynImageResponse(nlohmann::json& dict, const std::string& imagePath, const std::string& imageName);
    // The synchronous send of the launch request: the parsed reply, the cached copy on a transport
    // failure (with useDataCached), or nothing.
    std::optional<nlohmann::json> sendAndWaitResponse(nlohmann::json& dict, bool addUserPwd, bool useDataCached);

    // The reply cache (ReplyCache): a text that does not parse as a reply object is not stored.
    static void insertDataCache(const std::string& cacheText, const std::string& dataJson);
    static std::optional<std::string> getDataCache(const std::string& cacheText);

    // The request's cache text: the server address followed by "?requestData=" and the encoded request.
    // Adds the common keys to dict, as a send would.
    static std::string cacheTextFor(nlohmann::json& dict);

    bool isRequestInFlight() const;

private:
    struct Envelope {
        std::string encoded;
        std::string cacheText;
        std::string rType;
    };
    static Envelope envelope(nlohmann::json& dict);
    void send(const Envelope& env, std::vector<FilePart> files, bool cacheMark, const RequestTrace& trace);
    void requestFinished(std::optional<std::string>& text, std::optional<nlohmann::json>& reply, bool cacheMark,
                         const std::string& cacheText);
    void requestFailed(const NetworkError& error, bool cacheMark, const std::string& cacheText);
    void endRequest();

    std::weak_ptr<HttpDelegate> delegate_;
    std::shared_ptr<HttpTask> request_;
    std::shared_ptr<ReplyDecoder::Ticket> decoding_;  // the reply on its way through the decoder
};

// The decoded reply text (Base64, or AES then Base64 when the settings say so); nothing when it does
// not decode. Text that is not UTF-8 is left for the parser to refuse.
std::optional<std::string> decodeReplyText(const std::string& body);
// The same with the settings given (any thread).
std::optional<std::string> decodeReplyText(std::string_view body, bool aes, const std::optional<std::string>& aesKey);
// The reply object of a decoded text; nothing when it does not parse or is not an object.
std::optional<nlohmann::json> parseReplyObject(const std::optional<std::string>& text);

}  // namespace norvi

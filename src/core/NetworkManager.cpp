/*
 * Turns a request dictionary into a posted form. The envelope adds the common keys (session, user,
 * city, version), serializes the dictionary and encodes it with AES or Base64 as the settings say,
 * and builds the cache key from the server address and the encoded text. An asynchronous send
 * first ends any running request, posts the form, and passes the raw reply through the shared
 * decoder, so that successes and failures reach requestFinished or requestFailed in turn. Those
 * two update the session, write the reply cache and call the delegate. The synchronous launch path
 * does the same work inline on the calling thread.
 */
#include "core/NetworkManager.h"

#include <cstdio>

#include "core/DB.h"
#include "core/DictionaryUtil.h"
#include "core/Encryption.h"
#include "core/GlobalVariables.h"
#include "core/JsonUtil.h"
#include "core/KolBase64.h"
#include "core/ReplyCache.h"
#include "core/RequestTrace.h"
#include "core/StringUtil.h"
#include "platform/codec/Base64.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

// The idle timeout given to every posted form, asynchronous and synchronous.
constexpr double kIdleTimeout = 20.0;

// Only the exact text "YES" turns on AES; a missing or other value means Base64.
bool usesAes(const GlobalVariables& app) { return app.configText("is_aes") == std::optional<std::string>("YES"); }

std::optional<std::string> aesKey(const GlobalVariables& app) { return app.configText("aes_key"); }

}  // namespace

NetworkManager::NetworkManager() = default;

// Cancelling here keeps the receivers, which capture this, from running on a destroyed manager.
NetworkManager::~NetworkManager() { endRequest(); }

void NetworkManager::endRequest() {
    if (request_) request_->cancel();
    request_.reset();
    if (decoding_) decoding_->cancel();
    decoding_.reset();
}

// A request counts as in flight while the transfer runs or while its reply still waits in the
// decoder.
bool NetworkManager::isRequestInFlight() const { return request_ != nullptr || (decoding_ && decoding_->isPending()); }

NetworkManager::Envelope NetworkManager::envelope(nlohmann::json& dict) {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    // A dictionary that is not an object (null, array) is replaced by an empty object, and its
    // content is dropped.
    if (!dict.is_object()) dict = nlohmann::json::object();
    dict["from"] = "ios";
    dict["page_type"] = "app";
    dict["sess_id"] = GlobalVariables::toValue(app.session_id());
    dict["ref_uid"] = GlobalVariables::toValue(app.ref_uid());
    // Without a version in the settings the request still goes out, with an empty version.
    auto version = app.config().find("version_name");
    dict["version"] = version != app.config().end() && !version->is_null() ? *version : nlohmann::json("");
    dict["email"] = GlobalVariables::toValue(app.user_name());
    dict["pwd"] = GlobalVariables::toValue(app.user_pwd());
    char city[16];
    // The city id travels as decimal text, so 12 becomes "12".
    std::snprintf(city, sizeof city, "%d", app.curCityID());
    dict["city_id"] = city;

    // If serialization fails, "{}" is encoded, so the request still carries no keys at all.
    std::string text = JSONRepresentation(dict).value_or("{}");
    Envelope env;
    if (usesAes(app)) {
        env.encoded = AES256EncryptWithKey(text, aesKey(app)).value_or("");
        // rType tells the server the encoding ("4" AES, "0" Base64) and is sent as both r_type and
        // i_type.
        env.rType = "4";
    } else {
        env.encoded = KolBase64::encodeBase64(text);
        env.rType = "0";
    }
    // The key holds the encoded text, which includes the session, user and city, so a change to
    // any of them makes earlier cache entries unreachable.
    env.cacheText = app.system_url() + "?requestData=" + env.encoded;
    return env;
}

std::string NetworkManager::cacheTextFor(nlohmann::json& dict) { return envelope(dict).cacheText; }

std::optional<std::string> decodeReplyText(const std::string& body) {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    return decodeReplyText(body, usesAes(app), aesKey(app));
}

std::optional<std::string> decodeReplyText(std::string_view body, bool aes, const std::optional<std::string>& key) {
    auto bytes = base64Decode(body);
    // A body that is not Base64 gives nothing; without AES the decoded bytes are the text.
    if (!bytes || !aes) return bytes;
    return AES256DecryptWithKey(*bytes, key);
}

std::optional<nlohmann::json> parseReplyObject(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto value = JSONValue(*text);
    // The screens read replies as dictionaries; any other shape counts as a missing reply.
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// The second argument is ignored; every request carries the user keys from envelope.
void NetworkManager::startAsynchronous(nlohmann::json& dict, bool, bool useDataCached) {
    const RequestTrace trace(dict);
    send(envelope(dict), {}, useDataCached, trace);
}

void NetworkManager::startAsynImageResponse(nlohmann::json& dict) {
    const RequestTrace trace(dict);
    Envelope env = envelope(dict);
    send(env, {FilePart{"file", Paths::document("image_head.jpg"), "image_head.jpg", ""}}, false, trace);
}

void NetworkManager::startAsynImageResponse(nlohmann::json& dict, std::size_t imagesCount) {
    const RequestTrace trace(dict);
    Envelope env = envelope(dict);
    std::vector<FilePart> files;
    // Files are named image_0.jpg to image_{n-1}.jpg in the documents directory; a count of 0
    // sends only the fields.
    for (std::size_t i = 0; i < imagesCount; ++i) {
        std::string name = "image_" + std::to_string(i) + ".jpg";
        files.push_back(FilePart{"file[]", Paths::document(name), name, ""});
    }
    send(env, std::move(files), false, trace);
}

void NetworkManager::startAsynImageResponse(nlohmann::json& dict, const std::string& imagePath,
                                            const std::string& imageName) {
    const RequestTrace trace(dict);
    Envelope env = envelope(dict);
    // The address only: the encoded request carries the user's password.
    log(GlobalVariables::sharedInstance().system_url() + "&r_type=2");
    auto slash = imagePath.find_last_of('/');
    // The file name sent is the part after the last slash: "/a/b/x.jpg" gives "x.jpg".
    std::string fileName = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
    send(env, {FilePart{imageName, imagePath, fileName, ""}}, false, trace);
}

void NetworkManager::send(const Envelope& env, std::vector<FilePart> files, bool cacheMark, const RequestTrace& trace) {
    // Ending the previous request first means its receivers never report, so only the newest send
    // reaches the delegate.
    endRequest();
    FormRequest form;
    form.url = GlobalVariables::sharedInstance().system_url();
    form.fields = {{"requestData", env.encoded}, {"r_type", env.rType}, {"i_type", env.rType}};
    form.files = std::move(files);
    form.idleTimeout = kIdleTimeout;

    // A manager without a delegate at this moment sends, but neither caches nor reports the outcome.
    if (delegate_.expired()) {
        // This receiver captures only the trace, not this, so it only logs.
        request_ = HttpClient::shared().start(std::move(form), [trace](const HttpResult& result) {
            if (result.ok)
                trace.answered(result.status, result.body.size());
            else
                trace.failed(result.errorText);
        });
        return;
    }
    // Copied so that the receiver owns the key; env is only borrowed for this call.
    std::string cacheText = env.cacheText;
    request_ = HttpClient::shared().start(std::move(form), [this, cacheMark, cacheText,
                                                            trace](const HttpResult& result) {
        if (result.ok)
            trace.answered(result.status, result.body.size());
        else
            trace.failed(result.errorText);
        // The task and the decoder's ticket are cancelled with the manager, so neither receiver runs after
        // it is gone. Failures take their turn in the decoder's line too, so reports keep their order.
        auto keep = std::move(request_);
        if (result.ok) {
            GlobalVariables& app = GlobalVariables::sharedInstance();
            // Base64 or AES decoding and the JSON parse happen in the decoder, and the receiver
            // gets both the text and the parsed reply.
            decoding_ = ReplyDecoder::shared().submit(
                result.body, usesAes(app), aesKey(app),
                [this, cacheMark, cacheText](std::optional<std::string>& text, std::optional<nlohmann::json>& reply) {
                    requestFinished(text, reply, cacheMark, cacheText);
                });
        } else {
            NetworkError error{result.errorCode, result.errorText};
            // A failure carries no body; queuing it still puts its report behind replies decoded
            // earlier.
            decoding_ = ReplyDecoder::shared().submitEmpty(
                [this, cacheMark, cacheText, error](std::optional<std::string>&, std::optional<nlohmann::json>&) {
                    requestFailed(error, cacheMark, cacheText);
                });
        }
        // The ticket is kept; the receiver may now end this manager.
        ReplyDecoder::shared().deliverReady();
    });
}

void NetworkManager::requestFinished(std::optional<std::string>& text, std::optional<nlohmann::json>& reply,
                                     bool cacheMark, const std::string& cacheText) {
    GlobalVariables& app = GlobalVariables::sharedInstance();
    // The session and ref uid change only when the reply carries them as non-empty text.
    if (reply) {
        if (reply->contains("sess_id")) {
            std::string sess = toString(*reply, "sess_id");
            if (!sess.empty()) app.setSessionId(sess);
        }
        if (reply->contains("ref_uid")) {
            std::string ref = toString(*reply, "ref_uid");
            if (!ref.empty()) app.setRef_uid(ref);
        }
    }
    // Only a reply object is stored: an error page must not replace the good copy. The copy is written by
    // the cache's writer thread, off this loop; the cache answers it from its queue until then.
    if (cacheMark && reply && text) ReplyCache::insertQueued(cacheText, std::move(*text));
    // A reply that did not decode or parse reaches the delegate as null with a null error.
    if (auto delegate = delegate_.lock()) delegate->requestDone(reply ? &*reply : nullptr, nullptr);
}

void NetworkManager::requestFailed(const NetworkError& error, bool cacheMark, const std::string& cacheText) {
    std::optional<nlohmann::json> reply;
    // With caching on, the stored copy is parsed and offered together with the error, so the
    // delegate can show stale data.
    if (cacheMark) reply = parseReplyObject(getDataCache(cacheText));
    if (auto delegate = delegate_.lock()) delegate->requestDone(reply ? &*reply : nullptr, &error);
}

// Blocks the caller, uses no delegate, and leaves any asynchronous request of this manager
// running.
std::optional<nlohmann::json> NetworkManager::sendAndWaitResponse(nlohmann::json& dict, bool, bool useDataCached) {
    const RequestTrace trace(dict);
    Envelope env = envelope(dict);
    FormRequest form;
    form.url = GlobalVariables::sharedInstance().system_url();
    form.fields = {{"requestData", env.encoded}, {"r_type", env.rType}, {"i_type", env.rType}};
    form.idleTimeout = kIdleTimeout;
    HttpResult result = HttpClient::shared().sendSync(std::move(form));
    if (result.ok)
        trace.answered(result.status, result.body.size());
    else
        trace.failed(result.errorText);
    // A transport failure falls back to the cached copy only when useDataCached is set.
    if (!result.ok) return useDataCached ? parseReplyObject(getDataCache(env.cacheText)) : std::nullopt;
    // Decoding and parsing run here on the calling thread, not in the shared decoder.
    std::optional<std::string> text = decodeReplyText(result.body);
    std::optional<nlohmann::json> reply = parseReplyObject(text);
    // The launch's copy is written off the main thread too: the first screen does not wait for it.
    if (useDataCached && reply) ReplyCache::insertQueued(env.cacheText, std::move(*text));
    return reply;
}

void NetworkManager::insertDataCache(const std::string& cacheText, const std::string& dataJson) {
    // Unlike the queued inserts, this one writes straight away, and only when the text parses as
    // an object.
    if (parseReplyObject(dataJson)) ReplyCache::insert(cacheText, dataJson);
}

std::optional<std::string> NetworkManager::getDataCache(const std::string& cacheText) {
    return ReplyCache::get(cacheText);
}

}  // namespace norvi

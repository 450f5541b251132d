/*
 * Accepts rated comments on goods and stores and splices them into the comment lists the wrapped
 * index handler already serves. publish checks sign-in, item, rating, text length and pictures,
 * then, under KeptComments' mutex, charges the picture bytes, takes an id, stores each picture
 * through keepSamplePicture and puts the comment at the head of its item's list. The index wrapper
 * reads that list with KeptComments::of; listReply gathers every page of the wrapped reply, puts
 * the kept comments in front, adjusts the summary through countIn and cuts out the page asked for.
 */
#include "SampleRatedComments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SamplePictures.h"
#include "SampleShop.h"
#include "SampleSocial.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The comments kept while the routes live, by item (kind, id), the latest first, and the bytes of their pictures.
struct KeptComments {
    std::mutex mutex;
    // Keyed by (type, data_id) exactly as the request texts give them; each value is a JSON array,
    // newest comment first.
    std::map<std::pair<std::string, std::string>, json> byItem;
    // Total of every picture kept so far; it only grows, and publish refuses any comment that
    // would push it past kMaxKeptPictureBytes.
    std::size_t pictureBytes = 0;
    // Ids start at 1 and are taken only after the byte check passes, so a refused comment uses no
    // id.
    long long nextId = 1;

    // Answers a copy, so the caller can page it after the lock is released; an item with no
    // comments gets an empty array.
    json of(const std::string& kind, const std::string& id) {
        std::lock_guard lock(mutex);
        const auto it = byItem.find({kind, id});
        return it == byItem.end() ? json::array() : it->second;
    }
};

json refused(const std::string& info) { return json{{"status", 0}, {"info", info}, {"user_login_status", 1}}; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "好a" is four bytes and counts
// as 2.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Why the item cannot be commented on; empty when it can.
std::string unknownItem(const SampleShop& shop, const std::string& kind, const std::string& id) {
    if (kind == "deal") return sampleGoodsDetail(shop, id) ? "" : "商品不存在";
    if (kind == "store") return sampleStoreDetail(shop.dataDir, id) ? "" : "门店不存在";
    return "该内容不能点评";
}

struct SentPicture {
    // Points into the request's file part, so it is valid only while that RecordedRequest lives;
    // publish uses it before returning.
    const std::string* bytes;
    SamplePictureKind kind;
};

// The pictures of the comment (the "file[]" parts, in order); `why` says what is wrong with them.
std::vector<SentPicture> picturesOf(const RecordedRequest& sent, std::string& why) {
    std::vector<SentPicture> pictures;
    for (const RecordedFilePart& part : sent.files) {
        if (part.name != "file[]") continue;
        // The check runs on the next picture part, so nine pass and a tenth refuses the whole
        // request with no pictures returned.
        if (pictures.size() == kMaxCommentPictures) {
            why = "最多上传" + std::to_string(kMaxCommentPictures) + "张图片";
            return {};
        }
        const auto kind = samplePictureKind(part.content);
        if (!kind) {
            why = "图片格式不正确";
            return {};
        }
        if (part.content.size() > kMaxCommentPictureBytes) {
            why = "图片太大";
            return {};
        }
        pictures.push_back({&part.content, *kind});
    }
    return pictures;
}

json publish(ProtocolRoutes& routes, SampleShop& shop, KeptComments& kept, const json& request,
             const RecordedRequest& sent) {
    std::string member;
    {
        // The shop lock covers only the sign-in lookup; the member name is copied out so nothing
        // points into the accounts once it is released.
        std::lock_guard lock(shop.mutex);
        const SampleShopAccount* account = shop.signedIn(request);
        if (!account) return json{{"status", 0}, {"info", "请先登录"}, {"user_login_status", 0}};
        member = sampleText(account->record, "user_name");
    }
    const std::string kind = sampleText(request, "type");
    const std::string id = sampleText(request, "data_id");
    if (const std::string why = unknownItem(shop, kind, id); !why.empty()) return refused(why);
    const double point = sampleNumber(request, "point");
    // A missing or non-numeric point reads as 0 and is refused; 4.5 passes.
    if (!std::isfinite(point) || point < 1 || point > 5) return refused("请先评分");
    const std::string content = sampleText(request, "content");
    if (characters(content) > kMaxCommentLength)
        return refused("点评内容不能超过" + std::to_string(kMaxCommentLength) + "个字");
    std::string why;
    const std::vector<SentPicture> pictures = picturesOf(sent, why);
    if (!why.empty()) return refused(why);
    std::size_t bytes = 0;
    for (const SentPicture& picture : pictures) bytes += picture.bytes->size();

    std::lock_guard lock(kept.mutex);
    // Checked and charged under the same lock, so two requests cannot both fit into the last free
    // space.
    if (kept.pictureBytes + bytes > kMaxKeptPictureBytes) return refused("图片空间已满，请稍后再试");
    kept.pictureBytes += bytes;
    const long long commentId = kept.nextId++;
    json addresses = json::array();
    // Pictures are named "<comment id>-<position>": comment 3 with two pictures gives "3-1" and
    // "3-2". The same addresses fill images and oimages.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        addresses.push_back(keepSamplePicture(routes, "dp", std::to_string(commentId) + "-" + std::to_string(i + 1),
                                              pictures[i].kind, *pictures[i].bytes));
    json comment = {{"id", commentId},     {"user_name", member},
                    {"content", content},  {"create_time", sampleLocalTime("%Y-%m-%d")},
                    {"images", addresses}, {"oimages", addresses},
                    {"type", kind},        {"data_id", std::atoll(id.c_str())}};
    // A whole rating is stored as an integer so 4.0 is written 4, while 4.5 stays a decimal.
    if (point == std::floor(point))
        comment["point"] = static_cast<int>(point);
    else
        comment["point"] = point;
    json& list = kept.byItem[{kind, id}];
    if (!list.is_array()) list = json::array();
    list.insert(list.begin(), std::move(comment));
    return json{{"status", 1}, {"info", "点评成功，感谢您的分享"}, {"user_login_status", 1}};
}

// The summary of the file's comments with the kept ones counted in, where the reply has it.
void countIn(json& reply, const json& comments) {
    if (!reply.contains("message_count") || comments.empty()) return;
    const double before = sampleNumber(reply, "message_count");
    double sum = 0;
    for (const json& comment : comments) {
        const double point = sampleNumber(comment, "point");
        sum += point;
        // Each kept comment adds one to the star bucket of its rounded point, clamped to 1..5 (4.5
        // rounds to 5); buckets the reply lacks are not created.
        const std::string star = "star_" + std::to_string(std::clamp(static_cast<int>(std::lround(point)), 1, 5));
        if (reply.contains(star)) reply[star] = static_cast<long long>(sampleNumber(reply, star.c_str())) + 1;
    }
    const double count = before + static_cast<double>(comments.size());
    reply["message_count"] = static_cast<long long>(count);
    if (reply.contains("buy_dp_avg"))
        reply["buy_dp_avg"] = std::round((sampleNumber(reply, "buy_dp_avg") * before + sum) / count * 10) / 10;
}

json itemsOf(const json& reply) {
    const auto items = reply.find("item");
    return items != reply.end() && items->is_array() ? *items : json::array();
}

// Page `page` of the item's list: its kept comments, then every page of the file's.
json listReply(const ProtocolRoutes::Handler& fileList, const json& request, const RecordedRequest& recorded, json kept,
               const std::string& origin) {
    constexpr long long kMostFilePages = 50;
    json ask = request;
    ask["page"] = "1";
    json reply = fileList(ask, recorded);
    if (!reply.is_object() || reply.value("status", 0) != 1) return reply;
    json all = itemsOf(reply);
    // The first page's item count sets the page size, or 10 when that page is empty.
    const int size = all.empty() ? 10 : static_cast<int>(all.size());
    const json page = reply.value("page", json::object());
    // A missing page_total reads as 0, so the loop below fetches nothing more; at most 50 pages
    // are gathered in all.
    const long long filePages = page.is_object() ? static_cast<long long>(sampleNumber(page, "page_total")) : 1;
    for (long long next = 2; next <= std::min(filePages, kMostFilePages); ++next) {
        ask["page"] = std::to_string(next);
        for (const json& item : itemsOf(fileList(ask, recorded))) all.push_back(item);
    }
    pointSampleAddresses(kept, origin);
    countIn(reply, kept);
    kept.insert(kept.end(), all.begin(), all.end());
    const long long asked = std::max(1LL, static_cast<long long>(sampleNumber(request, "page")));
    reply.update(sampleListPage(kept, asked, size, "item"));
    return reply;
}

}  // namespace

void installSampleRatedCommentRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                     std::function<std::string()> origin) {
    auto kept = std::make_shared<KeptComments>();
    routes.on("dp", "add_dp", [&routes, shop, kept](const json& request, const RecordedRequest& sent) {
        return publish(routes, *shop, *kept, request, sent);
    });
    // The current index handler is taken before it is replaced, so the wrapper calls it; with
    // none, only add_dp is installed.
    const ProtocolRoutes::Handler fileList = routes.handler("dp", "index");
    if (!fileList) return;
    routes.on("dp", "index", [fileList, kept, origin](const json& request, const RecordedRequest& recorded) {
        json comments = kept->of(sampleText(request, "type"), sampleText(request, "data_id"));
        if (comments.empty()) return fileList(request, recorded);
        return listReply(fileList, request, recorded, std::move(comments), origin());
    });
}

}  // namespace norvi

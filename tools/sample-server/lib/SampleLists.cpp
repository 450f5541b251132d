/*
 * Answers the catalogue and merchant lists by merging a list's first file with its numbered page
 * files, filtering and sorting the merged items per request, and cutting out the asked page. The
 * files are read afresh on each request. keeps tests one item against the request's filters, with
 * areaAndInner widening an area filter to its sub-areas, and sortItems reorders what is kept.
 */
#include "SampleLists.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The areas inside an area of the list's area table ("quan_list"), the area included.
std::vector<std::string> areaAndInner(const json& reply, const std::string& area) {
    // The asked area heads the list, so an area missing from quan_list still matches its own
    // items.
    std::vector<std::string> out{area};
    const json areas = reply.value("quan_list", json::array());
    if (!areas.is_array()) return out;
    for (const json& a : areas) {
        if (sampleText(a, "id") != area) continue;
        const json inner = a.value("quan_sub", json::array());
        if (inner.is_array())
            for (const json& sub : inner) out.push_back(sampleText(sub, "id"));
    }
    return out;
}

bool keeps(const json& item, const json& request, const std::vector<std::string>& areas) {
    const auto filter = [&](const char* key) {
        const std::string wanted = sampleText(request, key);
        // An empty or "0" value turns the filter off.
        return wanted.empty() || wanted == "0" ? std::string() : wanted;
    };
    if (const auto cate = filter("cate_id"); !cate.empty() && sampleText(item, "cate_id") != cate) return false;
    if (const auto tid = filter("tid"); !tid.empty() && sampleText(item, "tid") != tid) return false;
    // areas was built from the request's qid, so an item of any sub-area of it is kept too.
    if (!filter("qid").empty() && std::find(areas.begin(), areas.end(), sampleText(item, "qid")) == areas.end())
        return false;
    const std::string keyword = sampleText(request, "keyword");
    // A plain, case-sensitive substring match on the raw text.
    if (!keyword.empty() && item.value("name", std::string()).find(keyword) == std::string::npos &&
        item.value("sub_name", std::string()).find(keyword) == std::string::npos)
        return false;
    return true;
}

void sortItems(json& items, const std::string& order) {
    const auto by = [&](const char* key, bool ascending) {
        std::stable_sort(items.begin(), items.end(), [&](const json& a, const json& b) {
            // stable_sort keeps the files' order among items with equal values.
            return ascending ? sampleNumber(a, key) < sampleNumber(b, key)
                             : sampleNumber(a, key) > sampleNumber(b, key);
        });
    };
    // An empty or unknown order_type leaves the merged file order as it is.
    if (order == "distance") by("distance", true);
    if (order == "buy_count") by("buy_count", false);
    if (order == "price_asc") by("current_price", true);
    if (order == "avg_point") by("avg_point", false);
}

json listReply(const std::string& dataDir, const std::string& ctl, const json& request) {
    auto first = readSampleReplyFile(dataDir + "/" + ctl + ".json");
    if (!first || !first->is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
    json reply = *first;
    json all = reply.value("item", json::array());
    if (!all.is_array()) all = json::array();
    // Pages 2 to 99 are read in turn, stopping at the first page that is missing or not an object.
    for (int page = 2; page < 100; ++page) {
        auto more = readSampleReplyFile(dataDir + "/" + ctl + ".page" + std::to_string(page) + ".json");
        if (!more || !more->is_object()) break;
        const json items = more->value("item", json::array());
        if (items.is_array()) all.insert(all.end(), items.begin(), items.end());
    }
    const std::string qid = sampleText(request, "qid");
    const std::vector<std::string> areas = areaAndInner(reply, qid);
    json kept = json::array();
    for (const json& item : all)
        if (item.is_object() && keeps(item, request, areas)) kept.push_back(item);
    sortItems(kept, sampleText(request, "order_type"));
    const json pageInfo = reply.value("page", json::object());
    // The page size comes from the first file, 10 when absent and never below 1.
    const int size = std::max(1, pageInfo.is_object() ? pageInfo.value("page_size", 10) : 10);
    const int count = static_cast<int>(kept.size());
    // Rounds up and never drops below 1: 23 kept items at size 10 give 3 pages, and none give 1.
    const int total = std::max(1, (count + size - 1) / size);
    // Missing, negative or non-numeric page text ends up as page 1.
    const int page = std::max(1, std::atoi(sampleText(request, "page").c_str()));
    json items = json::array();
    // Page 3 of 23 items at size 10 takes indexes 20 to 22; a page past the end yields no items.
    for (int i = (page - 1) * size; i < std::min(count, page * size); ++i) items.push_back(kept[i]);
    reply["item"] = items;
    reply["page"] = {{"page", page}, {"page_total", total}, {"page_size", size}};
    return reply;
}

}  // namespace

void installSampleListRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin) {
    for (const char* ctl : {"tuan", "goods", "events", "youhuis", "scores", "stores"}) {
        routes.on(ctl, "", [dataDir, origin, ctl](const json& request, const RecordedRequest&) {
            json reply = listReply(dataDir, ctl, request);
            pointSampleAddresses(reply, origin());
            return reply;
        });
    }
}

}  // namespace norvi

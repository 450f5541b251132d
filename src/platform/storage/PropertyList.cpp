#include "platform/storage/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/Log.h"

namespace norvi {

namespace {

// Longest key read. Keys are read a byte at a time (see plistKeyText); the client's keys are short names.
constexpr std::size_t kPlistLongestKey = 256;

// The text of a string up to its first NUL. A string of a binary or XML list can hold NUL characters;
// libplist's plist_get_string_val aborts the process on them, so the text is read with its length.
std::string plistStringText(plist_t node, const std::string& where) {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text) return std::string();
    const std::string_view whole(text, static_cast<std::size_t>(length));
    const auto nul = whole.find('\0');
    if (nul == std::string_view::npos) return std::string(whole);
    log("property list: the text of \"" + where + "\" holds a NUL character; only the text before it is read");
    return std::string(whole.substr(0, nul));
}

// The text of a dictionary key up to its first NUL, or nothing when it is longer than kPlistLongestKey.
// libplist 2.2 has no length-aware read of a key (plist_get_key_val and plist_dict_next_item abort when a
// key holds a NUL), but its strncmp-like comparison never aborts: each byte is found by bisection.
std::optional<std::string> plistKeyText(plist_t keyNode) {
    std::string text;
    while (text.size() <= kPlistLongestKey) {
        text.push_back('\0');
        int low = 1, high = 255;
        bool found = false;
        while (low <= high && !found) {
            const int middle = (low + high) / 2;
            text.back() = static_cast<char>(middle);
            const int order = plist_key_val_compare_with_size(keyNode, text.c_str(), text.size());
            if (order == 0)
                found = true;
            else if (order < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        if (!found) {
            // The key's next byte is below every candidate: the key ends here.
            text.pop_back();
            return text;
        }
    }
    return std::nullopt;
}

nlohmann::json convert(plist_t node, int depth, const std::string& where) {
    if (!node || depth > 64) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            return plistStringText(node, where);
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return b != 0;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return u;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return d;
        }
        case PLIST_ARRAY: {
            nlohmann::json arr = nlohmann::json::array();
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) arr.push_back(convert(plist_array_get_item(node, i), depth + 1, where));
            return arr;
        }
        case PLIST_DICT: {
            nlohmann::json obj = nlohmann::json::object();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return obj;
            for (;;) {
                plist_t value = nullptr;
                plist_dict_next_item(node, it, nullptr, &value);
                if (!value) break;
                auto key = plistKeyText(plist_dict_item_get_key(value));
                if (!key) {
                    log("property list: a key longer than " + std::to_string(kPlistLongestKey) + " bytes is skipped");
                    continue;
                }
                obj[*key] = convert(value, depth + 1, *key);
            }
            std::free(it);
            return obj;
        }
        case PLIST_DATA: {
            char* data = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &data, &len);
            nlohmann::json v = std::string(data ? data : "", data ? len : 0);
            std::free(data);
            return v;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<nlohmann::json> readPropertyListDictionary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > 16 * 1024 * 1024) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    std::optional<nlohmann::json> result;
    if (plist_get_node_type(root) == PLIST_DICT) {
        nlohmann::json obj = convert(root, 0, "");
        // Values of the dictionary that cannot be carried stay as they are read (null); keys never fail.
        result = obj.is_object() ? obj : nlohmann::json::object();
    }
    plist_free(root);
    return result;
}

}  // namespace norvi

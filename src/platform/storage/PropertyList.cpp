#include "platform/storage/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace norvi {

namespace {

nlohmann::json convert(plist_t node, int depth) {
    if (!node || depth > 64) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            nlohmann::json v = s ? std::string(s) : std::string();
            std::free(s);
            return v;
        }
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
            for (uint32_t i = 0; i < n; ++i) arr.push_back(convert(plist_array_get_item(node, i), depth + 1));
            return arr;
        }
        case PLIST_DICT: {
            nlohmann::json obj = nlohmann::json::object();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return obj;
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (!key) break;
                obj[std::string(key)] = convert(value, depth + 1);
                std::free(key);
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
        nlohmann::json obj = convert(root, 0);
        // Values of the dictionary that cannot be carried stay as they are read (null); keys never fail.
        result = obj.is_object() ? obj : nlohmann::json::object();
    }
    plist_free(root);
    return result;
}

}  // namespace norvi

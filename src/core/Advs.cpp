#include "core/Advs.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void Advs::setJson(const nlohmann::json& dict) {
    advs_id_ = toInt(dict, "id");
    type_ = toInt(dict, "type");
    name_ = toString(dict, "name");
    img_ = toString(dict, "img");
    tid_ = toInt(dict, "tid");
    qid_ = toInt(dict, "qid");

    auto nested = [&](const char* key) -> const nlohmann::json* {
        if (!dict.is_object()) return nullptr;
        auto it = dict.find(key);
        return it != dict.end() && it->is_object() ? &*it : nullptr;
    };
    if (type_ != 0) {
        if (const nlohmann::json* ids = nested(fromType_ == 1 ? "params" : "data")) {
            data_id_ = toInt(*ids, "data_id");
            cate_id_ = toInt(*ids, "cate_id");
            cate_name_ = toString(*ids, "cate_name");
        }
    } else if (const nlohmann::json* data = nested("data")) {
        url_ = toString(*data, "url");
    }
}

}  // namespace norvi

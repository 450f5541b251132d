#include "core/Advs.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Advs::fields() {
    using R = Advs;
    return std::tuple{
        field("id", &R::advs_id_),
        field("type", &R::type_),
        field("name", &R::name_),
        field("img", &R::img_),
        ownField("url", &R::url_),
        ownField("data_id", &R::data_id_),
        ownField("cate_id", &R::cate_id_),
        ownField("cate_name", &R::cate_name_),
        field("tid", &R::tid_),
        field("qid", &R::qid_),
    };
}

void Advs::setJson(const nlohmann::json& dict) {
    readFields(*this, dict, fields());

    // The link's target sits in a nested dictionary that the type chooses: a web link (type 0) has its
    // address under "data"; any other link has its ids under "data", or under "params" when the record comes
    // from a scanned code. A nested value that is not a dictionary leaves these fields as they were.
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

std::string Advs::describe() const { return describeFields("Advs", *this, fields()); }

}  // namespace norvi

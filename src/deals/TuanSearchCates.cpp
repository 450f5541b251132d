/*
 * Fills a search sub-category from a reply dictionary, taking "pid" as its parent category's id.
 */
#include "deals/TuanSearchCates.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void TuanSearchCates::setJson(const nlohmann::json& dict) {
    smallcate_id_ = toInt(dict, "id");
    smallcate_name_ = toString(dict, "name");
    bigcate_id_ = toInt(dict, "pid");
}

}  // namespace norvi

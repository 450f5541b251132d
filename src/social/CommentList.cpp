#include "social/CommentList.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void CommentList::setJson(const nlohmann::json& dict) {
    avage_ = toFloat(dict, "buy_dp_avg");
    readCount_ = toInt(dict, "message_count");
    static const char* const keys[5] = {"star_1", "star_2", "star_3", "star_4", "star_5"};
    for (int i = 0; i < 5; ++i) start_[i] = toInt(dict, keys[i]);
}

}  // namespace norvi

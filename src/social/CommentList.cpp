/*
 * Reads the rating summary of a comment list reply through one field table that pairs JSON keys
 * with members. setJson and describe both walk that table, so a key added there is read and
 * printed alike. countForStars picks a per-star count by level.
 */
#include "social/CommentList.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto CommentList::fields() {
    using R = CommentList;
    return std::tuple{
        field("buy_dp_avg", &R::avage_), field("message_count", &R::readCount_), field("star_1", &R::start_1_),
        field("star_2", &R::start_2_),   field("star_3", &R::start_3_),          field("star_4", &R::start_4_),
        field("star_5", &R::start_5_),
    };
}

void CommentList::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string CommentList::describe() const { return describeFields("CommentList", *this, fields()); }

// Any level outside 1 ... 5, such as 0 or 6, answers 0 rather than failing.
std::int64_t CommentList::countForStars(int stars) const {
    switch (stars) {
        case 1:
            return start_1_;
        case 2:
            return start_2_;
        case 3:
            return start_3_;
        case 4:
            return start_4_;
        case 5:
            return start_5_;
        default:
            return 0;
    }
}

}  // namespace norvi

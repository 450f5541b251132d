/*
 * Maps each server key to its member in one table, which both setJson and describe walk. A field
 * added to the tuple is therefore read and printed alike.
 */
#include "affiliate/MyDistribution.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MyDistribution::fields() {
    using R = MyDistribution;
    // The key "id" fills distri_id_. The five amounts go through readMoney and stay text, while
    // the flags and count are integers.
    return std::tuple{
        field("id", &R::distri_id_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("icon", &R::icon_),
        field("current_price", &R::current_price_, readMoney),
        field("fx_salary", &R::fx_salary_, readMoney),
        field("fx_salary_type", &R::fx_salary_type_),
        field("fx_salary_money", &R::fx_salary_money_, readMoney),
        field("share_url", &R::share_url_),
        field("ud_is_effect", &R::ud_is_effect_),
        field("ud_type", &R::ud_type_),
        field("end_status", &R::end_status_),
        field("sale_count", &R::sale_count_),
        field("sale_total", &R::sale_total_, readMoney),
        field("sale_balance", &R::sale_balance_, readMoney),
    };
}

void MyDistribution::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MyDistribution::describe() const { return describeFields("MyDistribution", *this, fields()); }

}  // namespace norvi

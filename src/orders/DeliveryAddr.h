#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A delivery address of the signed-in user, as the server keeps it: one element of `consignee_list`, or the
// address checkout proposes. `region_lv1` to `region_lv4` are ids in the region tree (0: none).
class DeliveryAddr {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // The address as one line: the names of levels 2 to 4, then the street address, without separators
    // (the level-1 name is never shown).
    std::string addressLine() const;

    std::int32_t addr_id() const { return addr_id_; }
    void setAddr_id(std::int32_t v) { addr_id_ = v; }
    std::int32_t user_id() const { return user_id_; }
    std::int32_t region_lv1() const { return region_lv1_; }
    void setRegion_lv1(std::int32_t v) { region_lv1_ = v; }
    std::int32_t region_lv2() const { return region_lv2_; }
    void setRegion_lv2(std::int32_t v) { region_lv2_ = v; }
    std::int32_t region_lv3() const { return region_lv3_; }
    void setRegion_lv3(std::int32_t v) { region_lv3_ = v; }
    std::int32_t region_lv4() const { return region_lv4_; }
    void setRegion_lv4(std::int32_t v) { region_lv4_ = v; }
    const std::string& address() const { return address_; }
    void setAddress(std::string v) { address_ = std::move(v); }
    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string v) { mobile_ = std::move(v); }
    const std::string& zip() const { return zip_; }
    void setZip(std::string v) { zip_ = std::move(v); }
    const std::string& consignee() const { return consignee_; }
    void setConsignee(std::string v) { consignee_ = std::move(v); }
    std::int32_t is_default() const { return is_default_; }
    void setIs_default(std::int32_t v) { is_default_ = v; }
    const std::string& region_lv1_name() const { return region_lv1_name_; }
    const std::string& region_lv2_name() const { return region_lv2_name_; }
    void setRegion_lv2_name(std::string v) { region_lv2_name_ = std::move(v); }
    const std::string& region_lv3_name() const { return region_lv3_name_; }
    void setRegion_lv3_name(std::string v) { region_lv3_name_ = std::move(v); }
    const std::string& region_lv4_name() const { return region_lv4_name_; }
    void setRegion_lv4_name(std::string v) { region_lv4_name_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t addr_id_ = 0;
    std::int32_t user_id_ = 0;
    std::int32_t region_lv1_ = 0;
    std::int32_t region_lv2_ = 0;
    std::int32_t region_lv3_ = 0;
    std::int32_t region_lv4_ = 0;
    std::string address_;
    std::string mobile_;
    std::string zip_;
    std::string consignee_;
    std::int32_t is_default_ = 0;
    std::string region_lv1_name_;
    std::string region_lv2_name_;
    std::string region_lv3_name_;
    std::string region_lv4_name_;
};

}  // namespace norvi

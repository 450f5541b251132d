#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One item shown on the nearby map: what it is (type: the map's kind when it was loaded, and map_id), where
// it is (ypoint latitude, xpoint longitude) and the texts its panel shows. The map fills it from the item's
// own record (NearbyMapKind); setJson reads the same fields from a dictionary.
class MapSearch {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    std::int32_t map_id() const { return map_id_; }
    void setMap_id(std::int32_t v) { map_id_ = v; }
    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::int32_t distance() const { return distance_; }
    void setDistance(std::int32_t v) { distance_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    const std::string& supplier_name() const { return supplier_name_; }
    void setSupplier_name(std::string v) { supplier_name_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    const std::string& address() const { return address_; }
    void setAddress(std::string v) { address_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t map_id_ = 0;
    std::int32_t type_ = 0;
    std::int32_t distance_ = 0;
    float ypoint_ = 0;
    float xpoint_ = 0;
    std::string supplier_name_;
    std::string name_;
    std::string icon_;
    std::string address_;
};

}  // namespace norvi

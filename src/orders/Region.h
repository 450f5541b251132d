#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One region of the delivery-region tree: an entry of a column of the address editor's region picker.
class Region {
public:
    Region() = default;
    Region(std::int32_t region_id, std::int32_t pid, std::string name)
        : region_id_(region_id), pid_(pid), name_(std::move(name)) {}

    // "id", "pid" and "name" of one item of the region list; a missing key gives 0 or empty text.
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    std::int32_t region_id() const { return region_id_; }
    void setRegion_id(std::int32_t v) { region_id_ = v; }
    std::int32_t pid() const { return pid_; }
    void setPid(std::int32_t v) { pid_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }

    bool operator==(const Region&) const = default;

private:
    static constexpr auto fields();

    std::int32_t region_id_ = 0;
    std::int32_t pid_ = 0;
    std::string name_;
};

}  // namespace norvi

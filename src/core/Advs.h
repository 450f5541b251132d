#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The link record: which screen to open (type) and with what (ids, category, address).
class Advs {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t advs_id() const { return advs_id_; }
    void setAdvs_id(std::int32_t v) { advs_id_ = v; }
    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& img() const { return img_; }
    void setImg(std::optional<std::string> v) { img_ = std::move(v); }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    std::int32_t data_id() const { return data_id_; }
    void setData_id(std::int32_t v) { data_id_ = v; }
    std::int32_t cate_id() const { return cate_id_; }
    void setCate_id(std::int32_t v) { cate_id_ = v; }
    const std::optional<std::string>& cate_name() const { return cate_name_; }
    void setCate_name(std::optional<std::string> v) { cate_name_ = std::move(v); }
    std::int32_t tid() const { return tid_; }
    void setTid(std::int32_t v) { tid_ = v; }
    std::int32_t qid() const { return qid_; }
    void setQid(std::int32_t v) { qid_ = v; }
    // 1 when the record comes from a scanned code's reply (ids under "params"); set before setJson.
    std::int32_t fromType() const { return fromType_; }
    void setFromType(std::int32_t v) { fromType_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t advs_id_ = 0;
    std::int32_t type_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> img_;
    std::optional<std::string> url_;
    std::int32_t data_id_ = 0;
    std::int32_t cate_id_ = 0;
    std::optional<std::string> cate_name_;
    std::int32_t tid_ = 0;
    std::int32_t qid_ = 0;
    std::int32_t fromType_ = 0;
};

}  // namespace norvi

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class EventField;
class GoodsComment;

// One event as the event detail reply gives it: its own data, the sign-up window and quotas, the fields of
// its sign-up form (from "event_info") and the comments that come with it ("dp_list", beside "event_info").
// setJson takes the whole reply. Until "event_info" comes the texts and the form are unset and the numbers
// 0; with it, the form is a list, empty when the reply gives no fields. The comments are set only from a
// "dp_list" that is a list. Nothing of the user's own sign-up ("submitted_data") is kept here.
class Event {
public:
    void setJson(const nlohmann::json& reply);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t event_id() const { return event_id_; }
    void setEvent_id(std::int32_t v) { event_id_ = v; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& icon() const { return icon_; }
    void setIcon(std::optional<std::string> v) { icon_ = std::move(v); }
    const std::optional<std::string>& event_begin_time() const { return event_begin_time_; }
    void setEvent_begin_time(std::optional<std::string> v) { event_begin_time_ = std::move(v); }
    const std::optional<std::string>& event_end_time() const { return event_end_time_; }
    void setEvent_end_time(std::optional<std::string> v) { event_end_time_ = std::move(v); }
    const std::optional<std::string>& event_begin_time_format() const { return event_begin_time_format_; }
    void setEvent_begin_time_format(std::optional<std::string> v) { event_begin_time_format_ = std::move(v); }
    const std::optional<std::string>& event_end_time_format() const { return event_end_time_format_; }
    void setEvent_end_time_format(std::optional<std::string> v) { event_end_time_format_ = std::move(v); }
    const std::optional<std::string>& submit_begin_time() const { return submit_begin_time_; }
    void setSubmit_begin_time(std::optional<std::string> v) { submit_begin_time_ = std::move(v); }
    const std::optional<std::string>& submit_end_time() const { return submit_end_time_; }
    void setSubmit_end_time(std::optional<std::string> v) { submit_end_time_ = std::move(v); }
    const std::optional<std::string>& submit_begin_time_format() const { return submit_begin_time_format_; }
    void setSubmit_begin_time_format(std::optional<std::string> v) { submit_begin_time_format_ = std::move(v); }
    const std::optional<std::string>& submit_end_time_format() const { return submit_end_time_format_; }
    void setSubmit_end_time_format(std::optional<std::string> v) { submit_end_time_format_ = std::move(v); }
    std::int32_t submit_count() const { return submit_count_; }
    void setSubmit_count(std::int32_t v) { submit_count_ = v; }
    std::int32_t total_count() const { return total_count_; }
    void setTotal_count(std::int32_t v) { total_count_ = v; }
    std::int32_t score_limit() const { return score_limit_; }
    void setScore_limit(std::int32_t v) { score_limit_ = v; }
    std::int32_t point_limit() const { return point_limit_; }
    void setPoint_limit(std::int32_t v) { point_limit_ = v; }
    const std::optional<std::string>& supplier_info_name() const { return supplier_info_name_; }
    void setSupplier_info_name(std::optional<std::string> v) { supplier_info_name_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }
    const std::optional<std::string>& address() const { return address_; }
    void setAddress(std::optional<std::string> v) { address_ = std::move(v); }
    float avg_point() const { return avg_point_; }
    void setAvg_point(float v) { avg_point_ = v; }
    const std::optional<std::string>& share_url() const { return share_url_; }
    void setShare_url(std::optional<std::string> v) { share_url_ = std::move(v); }

    const std::optional<std::vector<std::shared_ptr<EventField>>>& field_list() const { return field_list_; }
    void setField_list(std::optional<std::vector<std::shared_ptr<EventField>>> v) { field_list_ = std::move(v); }
    const std::optional<std::vector<std::shared_ptr<GoodsComment>>>& commentArray() const { return commentArray_; }
    void setCommentArray(std::optional<std::vector<std::shared_ptr<GoodsComment>>> v) { commentArray_ = std::move(v); }

private:
    // The event's own keys, read from "event_info"; the comments, read from the reply itself.
    static constexpr auto infoFields();
    static constexpr auto replyFields();

    std::int32_t event_id_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> icon_;
    std::optional<std::string> event_begin_time_;
    std::optional<std::string> event_end_time_;
    std::optional<std::string> event_begin_time_format_;
    std::optional<std::string> event_end_time_format_;
    std::optional<std::string> submit_begin_time_;
    std::optional<std::string> submit_end_time_;
    std::optional<std::string> submit_begin_time_format_;
    std::optional<std::string> submit_end_time_format_;
    std::int32_t submit_count_ = 0;
    std::int32_t total_count_ = 0;
    std::int32_t score_limit_ = 0;
    std::int32_t point_limit_ = 0;
    std::optional<std::string> supplier_info_name_;
    std::optional<std::string> content_;
    std::optional<std::string> address_;
    float avg_point_ = 0;
    std::optional<std::string> share_url_;
    std::optional<std::vector<std::shared_ptr<EventField>>> field_list_;
    std::optional<std::vector<std::shared_ptr<GoodsComment>>> commentArray_;
};

}  // namespace norvi

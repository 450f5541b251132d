#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// An event summary, the list record of events across the client. Its id stays text. Filled once by setJson from a reply
// dictionary; a missing or null entry gives the empty text or 0.
class HomeEvent {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& eventId() const { return eventId_; }
    void setEventId(std::string v) { eventId_ = std::move(v); }
    const std::string& eventIcon() const { return eventIcon_; }
    void setEventIcon(std::string v) { eventIcon_ = std::move(v); }
    const std::string& restTime() const { return restTime_; }
    void setRestTime(std::string v) { restTime_ = std::move(v); }
    const std::string& eventName() const { return eventName_; }
    void setEventName(std::string v) { eventName_ = std::move(v); }
    const std::string& submit_begin_time_format() const { return submit_begin_time_format_; }
    void setSubmit_begin_time_format(std::string v) { submit_begin_time_format_ = std::move(v); }
    const std::string& submit_end_time_format() const { return submit_end_time_format_; }
    void setSubmit_end_time_format(std::string v) { submit_end_time_format_ = std::move(v); }
    float distance() const { return distance_; }
    void setDistance(float v) { distance_ = v; }
    std::int32_t submit_count() const { return submit_count_; }
    void setSubmit_count(std::int32_t v) { submit_count_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    const std::string& event_sn() const { return event_sn_; }
    void setEvent_sn(std::string v) { event_sn_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string eventId_;
    std::string eventIcon_;
    std::string restTime_;
    std::string eventName_;
    std::string submit_begin_time_format_;
    std::string submit_end_time_format_;
    float distance_ = 0;
    std::int32_t submit_count_ = 0;
    float xpoint_ = 0;
    float ypoint_ = 0;
    std::string event_sn_;
};

}  // namespace norvi

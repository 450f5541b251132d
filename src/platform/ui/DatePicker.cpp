/*
 * Implements the date wheel's clamping, its person-style pick and its described state. Both
 * setDate and pick pass the date through clamp, but only pick checks that the control is enabled
 * and sends value-changed. describeState writes the date as UTC to the minute, ahead of the
 * Control parts.
 */
#include "platform/ui/DatePicker.h"

#include <cstdio>
#include <ctime>

namespace norvi {

// The minimum is applied before the maximum, so when the minimum is above the maximum the result
// is the maximum: with a minimum of 100 and a maximum of 50, a date of 10 becomes 100 and then 50.
double DatePicker::clamp(double d) const {
    if (minimumDate_ && d < *minimumDate_) d = *minimumDate_;
    if (maximumDate_ && d > *maximumDate_) d = *maximumDate_;
    return d;
}

void DatePicker::setDate(double date, bool) { date_ = clamp(date); }

void DatePicker::pick(double date) {
    if (!isEnabled()) return;
    // Holds a reference for the length of the call, so an action that releases the picker does not
    // destroy it while it is still running.
    auto keep = weak_from_this().lock();
    date_ = clamp(date);
    sendActions(ControlEvent::ValueChanged);
}

void DatePicker::describeState(std::vector<std::string>& parts) const {
    // The cast drops the fractional seconds, and seconds are not printed: 86400.9 is shown as
    // 1970-01-02 00:00.
    std::time_t t = static_cast<std::time_t>(date_);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min);
    parts.push_back(std::string("date=") + buf);
    Control::describeState(parts);
}

}  // namespace norvi

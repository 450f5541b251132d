#pragma once

#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace norvi {

// A date and time wheel. Dates are seconds since 1970-01-01 UTC. pick() acts as a person: the date is
// kept within the minimum and maximum and value-changed is sent; setDate from code sends nothing.
class DatePicker : public Control {
public:
    enum class Mode { Time, Date, DateAndTime, CountDownTimer };

    DatePicker() : Control(Rect(0, 0, 320, 216)) {}
    std::string className() const override { return "DatePicker"; }

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode m) { mode_ = m; }
    double date() const { return date_; }
    void setDate(double date, bool animated = false);
    const std::optional<double>& minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<double> d) { minimumDate_ = d; }
    const std::optional<double>& maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<double> d) { maximumDate_ = d; }
    const std::string& locale() const { return locale_; }
    void setLocale(const std::string& l) { locale_ = l; }
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int m) { minuteInterval_ = m; }

    void pick(double date);
    void describeState(std::vector<std::string>& parts) const override;

private:
    double clamp(double d) const;
    Mode mode_ = Mode::DateAndTime;
    double date_ = 0;
    std::optional<double> minimumDate_, maximumDate_;
    std::string locale_;
    int minuteInterval_ = 1;
};

}  // namespace norvi

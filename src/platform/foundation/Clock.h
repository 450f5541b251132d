#pragma once

#include <atomic>

namespace norvi {

// Time source of the main loop, in seconds. The app uses the real clock; tests drive a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual bool isManual() const { return false; }
};

class RealClock : public Clock {
public:
    double now() const override;
};

class ManualClock : public Clock {
public:
    double now() const override { return now_.load(); }
    bool isManual() const override { return true; }
    void setNow(double t) { now_.store(t); }

private:
    std::atomic<double> now_{1000.0};
};

}  // namespace norvi

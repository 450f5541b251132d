#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocationService.h"

namespace norvi {

struct AddressComponent {
    std::string province;
    std::string city;
    std::string district;
    std::string streetName;
    std::string streetNumber;
};

struct ReverseGeocodeResult {
    int errorCode = 0;  // 0: success
    Coordinate location;
    std::string address;
    AddressComponent addressDetail;
};

// Reverse geocoding answered from a table that tests and the console fill. An asked point takes the answer
// of the nearest table entry within 0.001 degrees on both axes, else the default answer, else error code
// kReverseGeocodeNotFound. A failure set with setFailure() answers every request with that code. Answers
// are posted on the main run loop; a cancelled request is never answered.
class ReverseGeocoder {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const ReverseGeocodeResult&)>;
    static constexpr int kReverseGeocodeNotFound = 4;

    static ReverseGeocoder& shared();

    RequestId reverseGeocode(double latitude, double longitude, Callback callback);
    void cancel(RequestId id);
    // Every point asked for, in order.
    const std::vector<Coordinate>& requests() const { return requests_; }

    void setAnswer(double latitude, double longitude, const std::string& address, const AddressComponent& detail);
    void setDefaultAnswer(const std::string& address, const AddressComponent& detail);
    void setFailure(std::optional<int> errorCode) { failure_ = errorCode; }

    void resetForTesting();

private:
    struct Entry {
        Coordinate point;
        std::string address;
        AddressComponent detail;
    };
    ReverseGeocoder() = default;
    ReverseGeocodeResult answerFor(double latitude, double longitude) const;

    std::vector<Entry> table_;
    std::optional<Entry> default_;
    std::optional<int> failure_;
    std::vector<Coordinate> requests_;
    std::vector<RequestId> pending_;
    RequestId nextId_ = 1;
};

}  // namespace norvi

/*
 * Answers reverse-geocode requests from a table. reverseGeocode works out the answer at once,
 * records the point, marks the id pending and posts the delivery to the main run loop. cancel
 * removes the id, so the posted delivery then finds nothing and returns. resetForTesting clears
 * the table and pending ids but keeps nextId_, so ids stay unique across resets.
 */
#include "platform/services/ReverseGeocoder.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace norvi {

namespace {
// Degrees, checked on each axis separately, so the match area is a square box.
constexpr double kMatchDistance = 0.001;
}

ReverseGeocoder& ReverseGeocoder::shared() {
    static ReverseGeocoder geocoder;
    return geocoder;
}

ReverseGeocoder::RequestId ReverseGeocoder::reverseGeocode(double latitude, double longitude, Callback callback) {
    const RequestId id = nextId_++;
    requests_.push_back(Coordinate{latitude, longitude});
    pending_.push_back(id);
    // The answer is fixed when asked; a table change before delivery does not alter it.
    ReverseGeocodeResult result = answerFor(latitude, longitude);
    RunLoop::main().post([this, id, result = std::move(result), callback = std::move(callback)] {
        // Once delivered, the id is gone, so a later cancel does nothing.
        auto it = std::find(pending_.begin(), pending_.end(), id);
        if (it == pending_.end()) return;
        pending_.erase(it);
        if (callback) callback(result);
    });
    return id;
}

void ReverseGeocoder::cancel(RequestId id) { std::erase(pending_, id); }

void ReverseGeocoder::setAnswer(double latitude, double longitude, const std::string& address,
                                const AddressComponent& detail) {
    table_.push_back(Entry{Coordinate{latitude, longitude}, address, detail});
}

void ReverseGeocoder::setDefaultAnswer(const std::string& address, const AddressComponent& detail) {
    default_ = Entry{Coordinate{}, address, detail};
}

ReverseGeocodeResult ReverseGeocoder::answerFor(double latitude, double longitude) const {
    ReverseGeocodeResult result;
    result.location = Coordinate{latitude, longitude};
    // A set failure beats every entry and the default; the location is still filled in.
    if (failure_) {
        result.errorCode = *failure_;
        return result;
    }
    const Entry* best = nullptr;
    double bestDistance = 0;
    for (const auto& e : table_) {
        const double dLat = std::fabs(e.point.latitude - latitude);
        const double dLng = std::fabs(e.point.longitude - longitude);
        if (dLat > kMatchDistance || dLng > kMatchDistance) continue;
        // Closeness is dLat + dLng; a strict < keeps the earliest entry on a tie. Asked (10, 20)
        // with entries at (10.0005, 20) and (10, 20.0003): sums 0.0005 and 0.0003, so the second
        // wins.
        if (!best || dLat + dLng < bestDistance) {
            best = &e;
            bestDistance = dLat + dLng;
        }
    }
    if (!best && default_) best = &*default_;
    if (!best) {
        result.errorCode = kReverseGeocodeNotFound;
        return result;
    }
    result.address = best->address;
    result.addressDetail = best->detail;
    return result;
}

void ReverseGeocoder::resetForTesting() {
    table_.clear();
    default_.reset();
    failure_.reset();
    requests_.clear();
    pending_.clear();
}

}  // namespace norvi

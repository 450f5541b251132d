#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

// Where the sample replies' pictures and pages point in these tests (a closed port).
inline constexpr const char* kSampleOrigin = "http://127.0.0.1:9/";

// The sample data set's routes, asked without a server.
class SampleRoutesFixture : public ::testing::Test {
protected:
    SampleRoutesFixture() {
        shop = installSampleRoutes(routes, NORVI_SAMPLE_DATA_DIR, [] { return std::string(kSampleOrigin); });
    }
    // The reply to a request with this ctl and act (none when empty) and the other keys, and file parts.
    nlohmann::json ask(const std::string& ctl, const std::string& act, nlohmann::json request,
                       std::vector<RecordedFilePart> files = {}) {
        RecordedRequest recorded;
        recorded.decoded = true;
        recorded.files = std::move(files);
        recorded.ctl = ctl;
        recorded.act = act;
        if (!ctl.empty()) request["ctl"] = ctl;
        if (!act.empty()) request["act"] = act;
        return nlohmann::json::parse(routes.reply(request, recorded).text, nullptr, false);
    }

    ProtocolRoutes routes;
    std::shared_ptr<SampleShop> shop;  // the routes' state, for the payment notices a vendor would send
};

}  // namespace norvi

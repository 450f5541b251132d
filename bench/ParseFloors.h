#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace norvi {

// The floors of the screen benchmarks: parsing a screen's reply texts alone, each iteration every text once.
// A screen's ratio is its time over the client's floor measured in the same program run; nlohmann's floor
// stands beside it for comparison with the parse a list once used.

// The client's own parse, the request layer's (JSONValue).
inline void clientParseFloor(benchmark::State& state, const std::vector<std::string>& texts) {
    std::int64_t bytes = 0;
    for (const auto& text : texts) bytes += static_cast<std::int64_t>(text.size());
    for (auto _ : state) {
        for (const auto& text : texts) {
            auto parsed = JSONValue(text);
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// nlohmann's parse, without exceptions.
inline void nlohmannParseFloor(benchmark::State& state, const std::vector<std::string>& texts) {
    std::int64_t bytes = 0;
    for (const auto& text : texts) bytes += static_cast<std::int64_t>(text.size());
    for (auto _ : state) {
        for (const auto& text : texts) {
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            benchmark::DoNotOptimize(parsed.size());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace norvi

// Markup parsing of a 2 KB comment text with 50 emoticons, mentions and topics: the parser (UTF-16
// positions, one search per emoticon key per replacement, red ranges and placeholder runs) beside the
// plainest scan that does the same replacing: one walk over the UTF-8 bytes testing each key.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "widgets/MarkupParser.h"

namespace norvi {
namespace {

struct Input {
    std::string text;
    std::vector<Parse> expres;
    std::vector<Parse> events;
    std::vector<Parse> users;
};

Input makeInput() {
    Input in;
    const char* keys[] = {"[微笑]", "[大笑]", "[哭]",   "[赞]",   "[心]",
                          "[OK]",   "[握手]", "[太阳]", "[月亮]", "[花]"};
    for (auto* k : keys) in.expres.emplace_back(k, std::string("http://img.example/e/") + k + ".gif", 24, 24);
    for (int u = 0; u < 8; ++u) in.users.emplace_back("user" + std::to_string(u), "");
    in.events.emplace_back("美食", "");
    in.events.emplace_back("周末", "");
    const char* filler[] = {"今天去了新开的店，", "味道很不错 ", "price ok, service good. ", "下次还来！"};
    int emoticons = 0, k = 0;
    while (in.text.size() < 2048 - 32) {
        in.text += filler[k % 4];
        if (emoticons < 50 && k % 1 == 0) {
            in.text += keys[emoticons % 10];
            ++emoticons;
        }
        if (k % 6 == 0) in.text += "@user" + std::to_string(k % 8) + ": ";
        if (k == 3) in.text += "#美食#";
        ++k;
    }
    return in;
}

const Input& input() {
    static const Input in = makeInput();
    return in;
}

void BM_MarkupParser(benchmark::State& state) {
    const auto& in = input();
    for (auto _ : state) {
        MarkupParser parser;
        StyledText text = parser.attrStringFromMarkup(in.text, in.expres, in.events, in.users);
        benchmark::DoNotOptimize(text.length());
        benchmark::DoNotOptimize(parser.images().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.text.size()));
}

// One pass over the bytes: at each position try every key, copy the byte or write one space.
void BM_PlainScan(benchmark::State& state) {
    const auto& in = input();
    std::vector<std::string> keys;
    for (auto& p : in.expres) keys.push_back(p.key());
    for (auto _ : state) {
        std::string out;
        out.reserve(in.text.size());
        std::vector<std::size_t> locations;
        const char* s = in.text.data();
        const std::size_t n = in.text.size();
        for (std::size_t i = 0; i < n;) {
            bool hit = false;
            for (auto& k : keys) {
                if (k.size() <= n - i && std::memcmp(s + i, k.data(), k.size()) == 0) {
                    locations.push_back(out.size());
                    out.push_back(' ');
                    i += k.size();
                    hit = true;
                    break;
                }
            }
            if (!hit) out.push_back(s[i++]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(locations.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.text.size()));
}

BENCHMARK(BM_MarkupParser);
BENCHMARK(BM_PlainScan);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

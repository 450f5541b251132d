// Markup parsing of a 2 KB comment text with 50 emoticons, mentions and topics: the parser (UTF-16
// positions, red first mentions and placeholder runs) beside a one-pass floor (see BM_OnePassFloor) and
// the plainest scan that does the same replacing: one walk over the UTF-8 bytes testing each key.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Utf16.h"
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
    const char* keys[] = {"[微笑]", "[大笑]", "[哭]", "[赞]", "[心]", "[OK]", "[握手]", "[太阳]", "[月亮]", "[花]"};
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

// The one-pass floor: the text to UTF-16 once, then one walk from "[" to "[", each "[...]" looked up in a
// hash of the keys (built once, outside the timing), the result written with one space per emoticon and
// its picture record (size, address, position) kept, as the parser must. No styling, no topics or members.
// Target: the parser within 1.5x of it.
void BM_OnePassFloor(benchmark::State& state) {
    const auto& in = input();
    std::unordered_map<std::u16string, std::size_t> keys;
    for (std::size_t k = 0; k < in.expres.size(); ++k) keys.emplace(toUtf16(in.expres[k].key()), k);
    for (auto _ : state) {
        const std::u16string text = toUtf16(in.text);
        const std::u16string_view view(text);
        std::u16string out;
        out.reserve(text.size());
        std::vector<MarkupImage> images;
        std::size_t copied = 0;
        for (std::size_t open = view.find(u'['); open != std::u16string_view::npos; open = view.find(u'[', open + 1)) {
            const std::size_t close = view.find(u']', open);
            if (close == std::u16string_view::npos) break;
            const auto key = keys.find(std::u16string(view.substr(open, close - open + 1)));
            if (key == keys.end()) continue;
            out.append(view.substr(copied, open - copied));
            out.push_back(u' ');
            const Parse& token = in.expres[key->second];
            MarkupImage& image = images.emplace_back();
            image.width = token.width();
            image.height = token.height();
            image.imageURL = token.value();
            image.location = out.size() - 1;
            copied = close + 1;
            open = close;
        }
        out.append(view.substr(copied));
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(images.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.text.size()));
}

BENCHMARK(BM_MarkupParser);
BENCHMARK(BM_OnePassFloor);
BENCHMARK(BM_PlainScan);

}  // namespace
}  // namespace norvi

BENCHMARK_MAIN();

#include "core/JsonUtil.h"

#include <simdjson.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace norvi {

namespace {

// Texts up to this size are read by simdjson first (its document needs about ten times the text); larger
// ones, which also go to the decoder's worker, only by the streaming builder below.
constexpr std::size_t kSimdjsonTextLimit = 1024 * 1024;
// A reader keeps the buffers of the largest text it read; past this it lets them go after the text.
constexpr std::size_t kSimdjsonKeptCapacity = 128 * 1024;

enum class TreeOutcome { Built, PastBound, Unsure };

// Copies simdjson's document into the tree nlohmann's own parser would build from the same text: numbers
// keep nlohmann's kinds (a non-negative integer is unsigned), a repeated key keeps its last value, and the
// same depth and value bounds apply. What simdjson reads differently from nlohmann answers Unsure, and the
// caller reads the text again with nlohmann.
class SimdjsonTreeCopier {
public:
    using json = nlohmann::json;

    TreeOutcome copy(simdjson::dom::element from, json& to, std::size_t depth) {
        if (++elements_ > kMaxJsonElements) return TreeOutcome::PastBound;
        switch (from.type()) {
            case simdjson::dom::element_type::OBJECT: {
                if (depth + 1 > kMaxJsonDepth) return TreeOutcome::PastBound;
                to = json::object();
                auto& object = to.get_ref<json::object_t&>();
                for (auto field : simdjson::dom::object(from)) {
                    // Keys mostly come sorted, so the end is the right place to try first.
                    auto it = object.try_emplace(object.end(), std::string(field.key));
                    TreeOutcome got = copy(field.value, it->second, depth + 1);
                    if (got != TreeOutcome::Built) return got;
                }
                return TreeOutcome::Built;
            }
            case simdjson::dom::element_type::ARRAY: {
                if (depth + 1 > kMaxJsonDepth) return TreeOutcome::PastBound;
                to = json::array();
                auto& array = to.get_ref<json::array_t&>();
                simdjson::dom::array items(from);
                array.reserve(std::min<std::size_t>(items.size(), kMaxJsonElements));
                for (auto item : items) {
                    TreeOutcome got = copy(item, array.emplace_back(), depth + 1);
                    if (got != TreeOutcome::Built) return got;
                }
                return TreeOutcome::Built;
            }
            case simdjson::dom::element_type::STRING:
                to = json::string_t(std::string_view(from));
                return TreeOutcome::Built;
            case simdjson::dom::element_type::INT64: {
                int64_t v = int64_t(from);
                if (v >= 0)
                    to = json::number_unsigned_t(v);
                else
                    to = json::number_integer_t(v);
                return TreeOutcome::Built;
            }
            case simdjson::dom::element_type::UINT64:
                to = json::number_unsigned_t(uint64_t(from));
                return TreeOutcome::Built;
            case simdjson::dom::element_type::DOUBLE:
                to = json::number_float_t(double(from));
                return TreeOutcome::Built;
            case simdjson::dom::element_type::BOOL:
                to = bool(from);
                return TreeOutcome::Built;
            case simdjson::dom::element_type::NULL_VALUE:
                to = nullptr;
                return TreeOutcome::Built;
        }
        return TreeOutcome::Unsure;
    }

private:
    std::size_t elements_ = 0;
};

// "-0" is the signed integer 0 to nlohmann and the same 0 as "0" (unsigned there) to simdjson: a text that
// may hold it is left to nlohmann. A "-0" inside a string only costs that detour.
bool mayHoldNegativeZeroInteger(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        if (at + 2 >= text.size()) return true;
        char next = text[at + 2];
        if (next != '.' && next != 'e' && next != 'E' && (next < '0' || next > '9')) return true;
    }
    return false;
}

// A simdjson parser whose documents are at most kMaxJsonDepth levels deep, plus one so that a text one level
// too deep reaches the copier's bound; the copier's recursion is bounded by it.
struct SimdjsonReader {
    simdjson::dom::parser parser{kSimdjsonTextLimit};
    SimdjsonReader() {
        failed = parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxJsonDepth + 1) != simdjson::SUCCESS;
    }
    bool failed = false;
};

// simdjson's reading of the text: Unsure when it refused the text (nlohmann decides then: it refuses the
// same texts, and gives the errors and bounds their usual order) or read a value nlohmann reads otherwise.
TreeOutcome readWithSimdjson(std::string_view text, nlohmann::json& to) {
    thread_local std::unique_ptr<SimdjsonReader> reader;
    if (!reader) reader = std::make_unique<SimdjsonReader>();
    TreeOutcome outcome = TreeOutcome::Unsure;
    if (mayHoldNegativeZeroInteger(text)) return outcome;
    simdjson::dom::element root;
    if (!reader->failed && reader->parser.parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS)
        outcome = SimdjsonTreeCopier().copy(root, to, 0);
    if (reader->parser.capacity() > kSimdjsonKeptCapacity) reader.reset();
    return outcome;
}

// nlohmann's own tree builder, counting levels and values as the parser reports them; returning false
// stops the parse there.
class BoundedJsonTreeBuilder {
public:
    using json = nlohmann::json;
    explicit BoundedJsonTreeBuilder(json& root) : dom_(root, false) {}

    bool null() { return counted() && dom_.null(); }
    bool boolean(bool v) { return counted() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return counted() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return counted() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return counted() && dom_.number_float(v, s); }
    bool string(json::string_t& v) { return counted() && dom_.string(v); }
    bool binary(json::binary_t& v) { return counted() && dom_.binary(v); }
    bool start_object(std::size_t n) { return opened() && dom_.start_object(n); }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return opened() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool counted() { return ++elements_ <= kMaxJsonElements; }
    bool opened() { return ++depth_ <= kMaxJsonDepth && counted(); }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::size_t depth_ = 0;
    std::size_t elements_ = 0;
};

}  // namespace

std::optional<std::string> JSONRepresentation(const nlohmann::json& value) {
    if (value.is_discarded()) return std::nullopt;
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JSONValue(std::string_view text) {
    // A NUL byte has no place in a JSON text (inside a string it must be escaped), yet both parsers would
    // take it for the end of the text and accept whatever follows it unread.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    try {
        nlohmann::json value;
        if (text.size() <= kSimdjsonTextLimit) {
            TreeOutcome outcome = readWithSimdjson(text, value);
            if (outcome == TreeOutcome::Built) return value;
            if (outcome == TreeOutcome::PastBound) return std::nullopt;
            value = nullptr;
        }
        BoundedJsonTreeBuilder builder(value);
        if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

void prepareJsonReading() { JSONValue("{}"); }

}  // namespace norvi

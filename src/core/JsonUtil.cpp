#include "core/JsonUtil.h"

#include <nlohmann/json.hpp>

namespace norvi {

namespace {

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
    try {
        nlohmann::json value;
        BoundedJsonTreeBuilder builder(value);
        if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace norvi

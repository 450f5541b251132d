#pragma once

// Field tables of records. A record declares each of its reply fields once, as a JSON key and a member;
// setJson and describe() both come from that one table:
//
//     // HomeSupplier.h (private:)        static constexpr auto fields();
//     // HomeSupplier.cpp
//     constexpr auto HomeSupplier::fields() {
//         using R = HomeSupplier;
//         return std::tuple{
//             field("id", &R::supplierId_),
//             field("name", &R::supplierName_),
//         };
//     }
//     void HomeSupplier::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }
//     std::string HomeSupplier::describe() const { return describeFields("HomeSupplier", *this, fields()); }
//
// How a field is read follows the member's type, through the tolerant readers of DictionaryUtil (a missing
// key, a null or a receiver that is not a dictionary gives "" or 0; numbers become texts and texts numbers):
//   std::string, std::optional<std::string>   toString (the optional always holds a text afterwards)
//   std::int32_t                              toInt
//   std::int64_t                              toInt, widened: the counts stored this wide have always been read
//                                             with the 32-bit reader; a field that needs the full range gives
//                                             its own reader
//   float                                     toFloat
//   double                                    as toFloat, at double precision
//   bool                                      a truth value as is; a number is true when not 0; a text as the
//                                             phone reads one (first character after white space, sign and
//                                             zeros is one of Y y T t 1-9)
//   std::vector<T>, std::vector<shared_ptr<T>> readList / readSharedList (elements that are not dictionaries
//                                             are skipped; a missing key or a non-list gives an empty list)
//   std::vector<std::string>                  readTextList (each element as toString reads it, none dropped;
//                                             a missing key or a non-list gives an empty list)
//   std::optional<std::vector<T>>,            a list that may be unset: a key holding a list replaces it as
//   std::optional<std::vector<shared_ptr<T>>> readList / readSharedList read it (also when empty); a missing key
//                                             or a non-list keeps the member as it was (unset on a fresh record)
//   T (a record: setJson and describe)        filled from the nested dictionary; anything else gives a fresh T
//
// setJson finds the values of all the table's keys in one walk over the dictionary (its keys and the table's,
// both in sorted order) and hands each type reader the value found. A field with a rule of its own names its
// reader as a third argument, one that reads the value found (null: missing or null)
//     field("tokens", &R::tokens_, readTokens)  with   void readTokens(const json* value, std::vector<T>& tokens);
// or one handed the dictionary and the field's key
//     field("name", &R::name_, readRawText)     with   void readRawText(const json& dict, std::string_view key,
//                                                                         std::optional<std::string>& value);
// and the reader may leave the member as it was. Amounts the server sends use readMoney below (a number keeps
// its fraction, never through a float). A field that the record's own code fills after the table
// (for example from a nested dictionary chosen by another field) is declared with ownField(key, member): the
// table does not read it, describe() shows it.
//
// describe() is one line: Name{key=value, ...} in table order; texts in single quotes (\\, \', control
// characters escaped), nothing as null, lists as [a, b], records by their own describe(), numbers in their
// shortest exact form. Include this header from record sources only; record headers stay free of it.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/ReadList.h"

namespace norvi {

// An amount as the server wrote it (toMoney): field("price", &R::price_, readMoney).
inline void readMoney(const nlohmann::json& dict, std::string_view key, std::string& value) {
    value = toMoney(dict, key);
}

template <typename R, typename M>
struct RecordField {
    using Reader = void (*)(const nlohmann::json& dict, std::string_view key, M& value);
    using FoundReader = void (*)(const nlohmann::json* value, M& member);

    const char* key;
    M R::*member;
    Reader read = nullptr;  // nullptr: the member type's reader (or readFound's)
    bool ownCode = false;   // filled by the record's own code; only described
    FoundReader readFound = nullptr;
};

namespace recordfields {

// The value under the key, or nothing (no dictionary, no key, or null there).
inline const nlohmann::json* valueAt(const nlohmann::json& d, std::string_view k) {
    if (!d.is_object()) return nullptr;
    const auto it = d.find(k);
    return it == d.end() || it->is_null() ? nullptr : &*it;
}

// Readers by member type, from the value found under the field's key (null: missing or null).
// A text is copied straight into the member (a fresh record's text has no storage to give back).
inline void readFound(const nlohmann::json* v, std::string& m) {
    if (v && v->is_string()) {
        m.assign(v->get_ref<const std::string&>());
    } else {
        m = v ? stringValue(*v) : std::string();
    }
}
inline void readFound(const nlohmann::json* v, std::optional<std::string>& m) {
    if (!m) m.emplace();
    readFound(v, *m);
}
inline void readFound(const nlohmann::json* v, std::int32_t& m) { m = v ? intValue(*v) : 0; }
inline void readFound(const nlohmann::json* v, std::int64_t& m) { m = v ? intValue(*v) : 0; }
inline void readFound(const nlohmann::json* v, float& m) { m = v ? floatValue(*v) : 0.0f; }
void readFound(const nlohmann::json* v, double& m);
void readFound(const nlohmann::json* v, bool& m);

template <typename T>
concept Record = requires(T& r, const T& c, const nlohmann::json& j) {
    r.setJson(j);
    { c.describe() } -> std::convertible_to<std::string>;
};

template <typename T>
void readFound(const nlohmann::json* v, std::vector<T>& m) {
    m = readListOf<T>(v);
}
template <typename T>
void readFound(const nlohmann::json* v, std::vector<std::shared_ptr<T>>& m) {
    m = readSharedListOf<T>(v);
}
inline void readFound(const nlohmann::json* v, std::vector<std::string>& m) { m = readTextListOf(v); }
template <typename T>
void readFound(const nlohmann::json* v, std::optional<std::vector<T>>& m) {
    if (!v || !v->is_array()) return;
    std::vector<T> list;
    readFound(v, list);
    m = std::move(list);
}
template <Record T>
void readFound(const nlohmann::json* v, T& m) {
    T fresh;
    if (v && v->is_object()) fresh.setJson(*v);
    m = std::move(fresh);
}

// The same by dictionary and key.
template <typename M>
void readValue(const nlohmann::json& d, std::string_view k, M& m) {
    readFound(valueAt(d, k), m);
}

template <typename M>
concept HasReader = requires(const nlohmann::json* v, M& m) {
    readFound(v, m);
};

// Describing by member type.
void appendValue(std::string& out, std::string_view text);  // quoted
inline void appendValue(std::string& out, const std::string& text) { appendValue(out, std::string_view(text)); }
void appendValue(std::string& out, std::int32_t v);
void appendValue(std::string& out, std::int64_t v);
void appendValue(std::string& out, std::uint64_t v);
void appendValue(std::string& out, float v);
void appendValue(std::string& out, double v);
void appendValue(std::string& out, bool v);
void appendValue(std::string& out, std::monostate);  // null
template <typename T>
void appendValue(std::string& out, const std::optional<T>& v);
template <typename T>
void appendValue(std::string& out, const std::shared_ptr<T>& v);
template <typename T>
void appendValue(std::string& out, const std::vector<T>& v);
template <typename... A>
void appendValue(std::string& out, const std::variant<A...>& v);
template <Record T>
void appendValue(std::string& out, const T& v) {
    out += v.describe();
}

template <typename T>
void appendValue(std::string& out, const std::optional<T>& v) {
    if (v)
        appendValue(out, *v);
    else
        appendValue(out, std::monostate{});
}
template <typename T>
void appendValue(std::string& out, const std::shared_ptr<T>& v) {
    if (v)
        appendValue(out, *v);
    else
        appendValue(out, std::monostate{});
}
template <typename T>
void appendValue(std::string& out, const std::vector<T>& v) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        appendValue(out, v[i]);
    }
    out += ']';
}
template <typename... A>
void appendValue(std::string& out, const std::variant<A...>& v) {
    std::visit([&out](const auto& alternative) { appendValue(out, alternative); }, v);
}

// One field, from the value found under its key (the type's reader) or by its own reader.
template <typename R, typename M>
void readField(R& record, const nlohmann::json& dict, const nlohmann::json* found, const RecordField<R, M>& f) {
    if (f.ownCode) return;
    if (f.readFound) return f.readFound(found, record.*f.member);
    if constexpr (HasReader<M>) {
        if (!f.read) return readFound(found, record.*f.member);
    }
    if (f.read) f.read(dict, f.key, record.*f.member);
}

// The order of a table's keys, sorted as a dictionary sorts its keys, for the one walk over a dictionary.
template <std::size_t N>
struct KeyOrder {
    std::array<const char*, N> keys{};  // the table's keys it was made for
    std::array<std::string_view, N> sorted{};
    std::array<std::size_t, N> field{};  // the field of each sorted key
};

template <std::size_t N>
void sortKeys(KeyOrder<N>& order, const std::array<const char*, N>& keys) {
    order.keys = keys;
    for (std::size_t i = 0; i < N; ++i) order.field[i] = i;
    std::sort(order.field.begin(), order.field.end(),
              [&keys](std::size_t a, std::size_t b) { return std::string_view(keys[a]) < std::string_view(keys[b]); });
    for (std::size_t i = 0; i < N; ++i) order.sorted[i] = keys[order.field[i]];
}

// The value under each key of the table (null: missing or null), in one walk over the dictionary beside the
// sorted keys instead of a search for every key. The sorted orders of the last few tables of this type are
// kept, as a record reads the same table for every element of a list.
template <typename Table, std::size_t N>
void findFields(const nlohmann::json& dict, const std::array<const char*, N>& keys,
                std::array<const nlohmann::json*, N>& found) {
    if (!dict.is_object() || dict.empty()) return;
    thread_local std::array<KeyOrder<N>, 4> orders{};
    thread_local std::size_t next = 0;
    const KeyOrder<N>* order = nullptr;
    for (const auto& kept : orders) {
        if (kept.keys == keys) {
            order = &kept;
            break;
        }
    }
    if (!order) {
        sortKeys(orders[next], keys);
        order = &orders[next];
        next = (next + 1) % orders.size();
    }
    const auto& object = dict.get_ref<const nlohmann::json::object_t&>();
    auto it = object.begin();
    std::size_t j = 0;
    while (it != object.end() && j < N) {
        // Keys mostly differ in their first byte: told without a call (bytes compare unsigned, as compare does).
        const std::string_view key(it->first);
        const std::string_view wanted = order->sorted[j];
        const int c = !key.empty() && !wanted.empty() && key[0] != wanted[0]
                          ? (static_cast<unsigned char>(key[0]) < static_cast<unsigned char>(wanted[0]) ? -1 : 1)
                          : key.compare(wanted);
        if (c < 0) {
            ++it;
        } else if (c > 0) {
            ++j;
        } else {
            const nlohmann::json* value = it->second.is_null() ? nullptr : &it->second;
            // A key the table names twice fills both fields.
            for (const std::string_view key = order->sorted[j]; j < N && order->sorted[j] == key; ++j)
                found[order->field[j]] = value;
            ++it;
        }
    }
}

template <typename R, typename M>
void appendField(std::string& out, bool& first, const R& record, const RecordField<R, M>& f) {
    if (!first) out += ", ";
    first = false;
    out += f.key;
    out += '=';
    appendValue(out, record.*f.member);
}

}  // namespace recordfields

// A field read by its member type's reader.
template <typename R, typename M>
constexpr RecordField<R, M> field(const char* key, M R::*member) {
    static_assert(recordfields::HasReader<M>, "no reader for this member type: give the field its own reader");
    return {key, member};
}

// A field read by a reader of its own.
template <typename R, typename M>
constexpr RecordField<R, M> field(const char* key, M R::*member, typename RecordField<R, M>::Reader read) {
    return {key, member, read};
}

// A field read by a reader of its own from the value found under its key.
template <typename R, typename M>
constexpr RecordField<R, M> field(const char* key, M R::*member, typename RecordField<R, M>::FoundReader read) {
    return {key, member, nullptr, false, read};
}

// A field that the record's own code fills; the table only describes it.
template <typename R, typename M>
constexpr RecordField<R, M> ownField(const char* key, M R::*member) {
    return {key, member, nullptr, true};
}

// Reads every field of the table that the table reads (all but the ownField ones), in table order.
template <typename R, typename... M>
void readFields(R& record, const nlohmann::json& dict, const std::tuple<RecordField<R, M>...>& table) {
    constexpr std::size_t n = sizeof...(M);
    std::array<const nlohmann::json*, n> found{};
    std::apply(
        [&](const auto&... f) {
            recordfields::findFields<std::tuple<RecordField<R, M>...>>(dict, std::array<const char*, n>{f.key...},
                                                                       found);
            std::size_t i = 0;
            (recordfields::readField(record, dict, found[i++], f), ...);
        },
        table);
}

// Name{key=value, ...} with every field of the table, in table order.
template <typename R, typename... M>
std::string describeFields(std::string_view name, const R& record, const std::tuple<RecordField<R, M>...>& table) {
    std::string out(name);
    out += '{';
    bool first = true;
    std::apply([&](const auto&... f) { (recordfields::appendField(out, first, record, f), ...); }, table);
    out += '}';
    return out;
}

}  // namespace norvi

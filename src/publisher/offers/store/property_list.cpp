#include "publisher/offers/store/property_list.hpp"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

/// The only member of a date: whole seconds since 2001, as a property list counts them.
constexpr const char* kDateKey = "$date";
constexpr double kUnixSecondsAt2001 = 978'307'200;
constexpr int kDeepestNesting = 16;

using OwnedNode = std::unique_ptr<void, decltype(&plist_free)>;
using OwnedBytes = std::unique_ptr<void, decltype(&std::free)>;

plist_t ToNode(const Json& value) {
    if (const auto seconds = ReadInteger(value, kDateKey)) return plist_new_date(*seconds, 0);
    if (value.is_boolean()) return plist_new_bool(value.get<bool>());
    // The library's integers are unsigned; a negative one goes as its 64 bits.
    if (value.is_number_integer())
        return plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>()));
    if (value.is_number()) return plist_new_real(value.get<double>());
    if (value.is_string()) return plist_new_string(value.get_ref<const std::string&>().c_str());

    const plist_t node = value.is_array() ? plist_new_array() : plist_new_dict();
    for (const auto& [key, member] : value.items()) {
        if (member.is_null()) continue;
        if (value.is_array()) {
            plist_array_append_item(node, ToNode(member));
        } else {
            plist_dict_set_item(node, key.c_str(), ToNode(member));
        }
    }
    return node;
}

template <typename Value>
Value GetValue(plist_t node, void (*get)(plist_t, Value*)) {
    Value value{};
    get(node, &value);
    return value;
}

Json FromNode(plist_t node, int depth);

Json FromDictionary(plist_t node, int depth) {
    Json object = Json::object();
    const OwnedBytes iterator(GetValue(node, plist_dict_new_iter), std::free);
    while (true) {
        char* key = nullptr;
        plist_t member = nullptr;
        plist_dict_next_item(node, iterator.get(), &key, &member);
        const OwnedBytes ownedKey(key, std::free);
        if (!key || !member) return object;
        object[key] = FromNode(member, depth + 1);
    }
}

Json FromNode(plist_t node, int depth) {
    if (depth > kDeepestNesting) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: return GetValue(node, plist_get_bool_val) != 0;
        case PLIST_UINT: return static_cast<std::int64_t>(GetValue(node, plist_get_uint_val));
        case PLIST_REAL: return GetValue(node, plist_get_real_val);
        case PLIST_STRING: {
            const char* text = plist_get_string_ptr(node, nullptr);
            return text ? text : "";
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0;
            std::int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            return {{kDateKey, seconds}};
        }
        case PLIST_ARRAY: {
            Json array = Json::array();
            for (std::uint32_t index = 0; index < plist_array_get_size(node); ++index)
                array.push_back(FromNode(plist_array_get_item(node, index), depth + 1));
            return array;
        }
        case PLIST_DICT: return FromDictionary(node, depth);
        default: return nullptr;
    }
}

}  // namespace

Json MakeDate(DateTime utc) {
    return {{kDateKey, static_cast<std::int64_t>(utc.ToUnixSeconds() - kUnixSecondsAt2001)}};
}

std::optional<DateTime> ReadDate(const Json& object, std::string_view name) {
    const Json* date = ReadRecord(object, name);
    const auto seconds = date ? ReadNumber(*date, kDateKey) : std::nullopt;
    return seconds ? std::optional(DateTime::FromUnixSeconds(*seconds + kUnixSecondsAt2001)) : std::nullopt;
}

std::string EncodePropertyList(const Json& dictionary) {
    const OwnedNode root(ToNode(dictionary), plist_free);
    char* bytes = nullptr;
    std::uint32_t size = 0;
    plist_to_bin(root.get(), &bytes, &size);
    const OwnedBytes owned(bytes, std::free);
    return bytes ? std::string(bytes, size) : std::string();
}

namespace {

std::optional<Json> DecodeRoot(plist_t node) {
    const OwnedNode root(node, plist_free);
    if (!node || plist_get_node_type(node) != PLIST_DICT) return std::nullopt;
    return std::optional<Json>(std::in_place, FromDictionary(node, 0));
}

}  // namespace

std::optional<Json> DecodePropertyList(std::string_view bytes) {
    plist_t node = nullptr;
    plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &node);
    return DecodeRoot(node);
}

std::optional<Json> DecodeAnyPropertyList(std::string_view bytes) {
    plist_t node = nullptr;
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &node);
    return DecodeRoot(node);
}

}  // namespace offers

#include "publisher/offers/store/property_list.hpp"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/utf8.hpp"
#include "publisher/offers/support/json_fields.hpp"

namespace offers {
namespace {

/// The only member of a date: whole seconds since 2001, as a property list counts them.
constexpr const char* kDateKey = "$date";
constexpr double kUnixSecondsAt2001 = 978'307'200;
constexpr int kDeepestNesting = 16;

using OwnedNode = std::unique_ptr<void, decltype(&plist_free)>;
using OwnedBytes = std::unique_ptr<void, decltype(&std::free)>;

/// A date is an object whose only member is its whole seconds; a dictionary that merely has a member of that
/// name stays a dictionary.
bool IsDate(const Json& value) {
    return value.is_object() && value.size() == 1 && value.begin().key() == kDateKey &&
           value.begin()->is_number();
}

/// The root of a list is always a dictionary, or it could not be read again.
plist_t ToNode(const Json& value, bool isRoot = false) {
    if (const auto seconds = ReadInteger(value, kDateKey); seconds && !isRoot && IsDate(value))
        return plist_new_date(*seconds, 0);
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
        object[SanitizeUtf8(key)] = FromNode(member, depth + 1);
    }
}

Json FromNode(plist_t node, int depth) {
    if (depth > kDeepestNesting) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: return GetValue(node, plist_get_bool_val) != 0;
        case PLIST_UINT: return static_cast<std::int64_t>(GetValue(node, plist_get_uint_val));
        case PLIST_REAL: return GetValue(node, plist_get_real_val);
        case PLIST_STRING: {
            // A binary list's ASCII strings may hold any byte, which could not be written again.
            const char* text = plist_get_string_ptr(node, nullptr);
            return SanitizeUtf8(text ? text : "");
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

/// The big-endian number of `size` bytes at `position`; nothing when it does not fit in the bytes.
std::optional<std::uint64_t> ReadBigEndian(std::string_view bytes, std::uint64_t position,
                                           std::uint64_t size) {
    if (size < 1 || size > 8 || position > bytes.size() || bytes.size() - position < size)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[position + i]);
    return value;
}

/// A binary list's object at `position` begins with a marker whose low four bits are a count, or 15 and then
/// the count as an integer object. Moves `position` past them.
std::optional<std::uint64_t> ReadCount(std::string_view bytes, std::uint64_t& position) {
    const auto marker = ReadBigEndian(bytes, position++, 1);
    if (!marker || (*marker & 0x0F) != 0x0F) return marker ? std::optional(*marker & 0x0F) : std::nullopt;
    const auto integerMarker = ReadBigEndian(bytes, position++, 1);
    if (!integerMarker || (*integerMarker & 0xF0) != 0x10 || (*integerMarker & 0x0F) > 3) return std::nullopt;
    const std::uint64_t size = std::uint64_t{1} << (*integerMarker & 0x0F);
    const auto count = ReadBigEndian(bytes, position, size);
    position += size;
    return count;
}

/// Whether the string object at `position` holds a NUL character.
bool HoldsNul(std::string_view bytes, std::uint64_t position) {
    const auto marker = ReadBigEndian(bytes, position, 1);
    if (!marker || (*marker & 0xF0) < 0x50 || (*marker & 0xF0) > 0x60) return false;
    const std::uint64_t unit = (*marker & 0xF0) == 0x50 ? 1 : 2;  // ASCII or UTF-16
    const auto length = ReadCount(bytes, position);
    if (!length || position > bytes.size() || *length > (bytes.size() - position) / unit) return false;
    for (std::uint64_t i = 0; i < *length; ++i) {
        if (ReadBigEndian(bytes, position + i * unit, unit) == 0) return true;
    }
    return false;
}

/// libplist ends the program on reading a dictionary key that holds a NUL character, so a binary list with
/// such a key is refused before the library sees it. Any other damage is left to the library, which refuses
/// it.
bool HasKeyWithNul(std::string_view bytes) {
    constexpr std::size_t kTrailerSize = 32;
    if (!bytes.starts_with("bplist") || bytes.size() < kTrailerSize + 8) return false;
    const std::uint64_t trailer = bytes.size() - kTrailerSize;
    const std::uint64_t offsetSize = ReadBigEndian(bytes, trailer + 6, 1).value_or(0);
    const std::uint64_t referenceSize = ReadBigEndian(bytes, trailer + 7, 1).value_or(0);
    const std::uint64_t objectCount = ReadBigEndian(bytes, trailer + 8, 8).value_or(0);
    const std::uint64_t offsetTable = ReadBigEndian(bytes, trailer + 24, 8).value_or(0);
    if (offsetSize < 1 || offsetSize > 8 || referenceSize < 1 || referenceSize > 8 ||
        objectCount > bytes.size() || offsetTable > bytes.size())
        return false;
    const auto offsetOf = [&](std::uint64_t object) {
        return ReadBigEndian(bytes, offsetTable + object * offsetSize, offsetSize);
    };

    for (std::uint64_t object = 0; object < objectCount; ++object) {
        std::uint64_t position = offsetOf(object).value_or(bytes.size());
        if ((ReadBigEndian(bytes, position, 1).value_or(0) & 0xF0) != 0xD0) continue;
        const auto count = ReadCount(bytes, position);
        if (!count || position > bytes.size() || *count > (bytes.size() - position) / referenceSize) continue;
        for (std::uint64_t key = 0; key < *count; ++key) {
            const auto reference = ReadBigEndian(bytes, position + key * referenceSize, referenceSize);
            const auto keyPosition =
                reference && *reference < objectCount ? offsetOf(*reference) : std::nullopt;
            if (keyPosition && HoldsNul(bytes, *keyPosition)) return true;
        }
    }
    return false;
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
    const OwnedNode root(ToNode(dictionary, true), plist_free);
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
    if (HasKeyWithNul(bytes)) return std::nullopt;
    plist_t node = nullptr;
    plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &node);
    return DecodeRoot(node);
}

std::optional<Json> DecodeAnyPropertyList(std::string_view bytes) {
    if (HasKeyWithNul(bytes)) return std::nullopt;
    plist_t node = nullptr;
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &node);
    return DecodeRoot(node);
}

}  // namespace offers

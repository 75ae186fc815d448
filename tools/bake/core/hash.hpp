#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace bake {

/// A running 64-bit FNV-1a hash: tells whether the inputs of a job have changed since the last bake.
class Hash {
public:
    Hash& Add(std::string_view text) {
        for (const char c : text) AddByte(static_cast<unsigned char>(c));
        return Add(text.size());  // so that ("ab", "c") and ("a", "bc") differ
    }

    template <std::integral T>
    Hash& Add(T number) {
        const auto bits = static_cast<std::uint64_t>(number);
        for (int shift = 0; shift < 64; shift += 8) AddByte(static_cast<unsigned char>(bits >> shift));
        return *this;
    }

    Hash& Add(double number) { return Add(std::bit_cast<std::uint64_t>(number)); }

    std::uint64_t Get() const { return value_; }

private:
    void AddByte(unsigned char byte) { value_ = (value_ ^ byte) * 0x100000001b3; }

    std::uint64_t value_ = 0xcbf29ce484222325;
};

}  // namespace bake

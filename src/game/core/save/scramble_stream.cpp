/*
 * Shifts and XORs each byte by an amount that depends on its position in the inner stream, so
 * equal bytes come out different and reading must start from the position where writing put them.
 * The inner stream's own position is the only cursor: reads and writes ask for it once, then count
 * along. One mode is fixed for life, and it also picks which of the inner buffer's two positions,
 * get or put, the seeks act on.
 */
#include "game/core/save/scramble_stream.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

namespace game {
namespace {

using Traits = std::streambuf::traits_type;

constexpr int kByteOffset = 0x5C;
constexpr int kKeyBytes = 4;

}  // namespace

ScrambleStream::ScrambleStream(std::streambuf& inner, Mode mode, std::uint32_t key)
    : inner_(inner), mode_(mode), key_(key), length_(GetLength()) {}

bool ScrambleStream::CanSeek() const {
    // A buffer that cannot seek answers every seek with the invalid position.
    return inner_.pubseekoff(0, std::ios::cur, Side()) != std::streampos(std::streamoff(-1));
}

std::int64_t ScrambleStream::GetLength() const {
    const std::int64_t position = GetPosition();
    // Measuring moves the position to the end, so the old one is put back afterwards.
    const std::int64_t length = inner_.pubseekoff(0, std::ios::end, Side());
    inner_.pubseekpos(position, Side());
    return length;
}

std::int64_t ScrambleStream::GetPosition() const {
    return inner_.pubseekoff(0, std::ios::cur, Side());
}

void ScrambleStream::SetPosition(std::int64_t position) {
    inner_.pubseekpos(position, Side());
}

void ScrambleStream::SetLength(std::int64_t length) {
    if (length < 0) throw std::invalid_argument("A stream cannot be shorter than empty.");
    const std::int64_t position = GetPosition();
    if (auto* memory = dynamic_cast<std::stringbuf*>(&inner_)) {
        std::string bytes = memory->str();
        bytes.resize(static_cast<std::size_t>(length), '\0');
        memory->str(std::move(bytes));
    } else {
        const std::int64_t now = GetLength();
        if (now < 0 || length < now) throw std::ios_base::failure("The stream cannot change its length so.");
        inner_.pubseekoff(0, std::ios::end, Side());
        for (std::int64_t added = now; added < length; ++added) inner_.sputc('\0');
    }
    // Replacing the text of a string buffer resets its position and padding moves it to the end,
    // hence the restore. Position 10 in a stream cut to 6 becomes 6.
    SetPosition(std::min(position, length));
}

std::int64_t ScrambleStream::Seek(std::int64_t offset, std::ios::seekdir origin) {
    return inner_.pubseekoff(offset, origin, Side());
}

std::size_t ScrambleStream::Read(std::span<char> buffer) {
    if (!CanRead()) throw std::logic_error("The stream is for writing.");
    std::int64_t position = GetPosition();
    // A stream that cannot tell its length is read to its end.
    const std::int64_t left =
        length_ < 0 ? std::ssize(buffer) : std::max<std::int64_t>(0, length_ - position);
    // With a length of 10, a position of 7 and room for 8 bytes, 3 are wanted. Past the recorded
    // end nothing is.
    const auto wanted = std::min<std::int64_t>(std::ssize(buffer), left);
    const auto count = static_cast<std::size_t>(inner_.sgetn(buffer.data(), wanted));
    for (char& byte : buffer.first(count)) {
        // Undoes `Write` in reverse order: the XOR first, then the subtraction. With the key
        // 0x11223344, 0xBD at position 2 gives 0xBD ^ 0x22 = 0x9F, and 0x9F - 2 - 0x5C = 0x41.
        byte = static_cast<char>((byte ^ KeyByteAt(position)) - position - kByteOffset);
        ++position;
    }
    return count;
}

void ScrambleStream::Write(std::span<const char> bytes) {
    if (!CanWrite()) throw std::logic_error("The stream is for reading.");
    std::int64_t position = GetPosition();
    for (const char byte : bytes) {
        const auto scrambled = static_cast<char>((byte + position + kByteOffset) ^ KeyByteAt(position));
        // Bytes written before the failure stay in the inner stream.
        if (inner_.sputc(scrambled) == Traits::eof()) throw std::runtime_error("The stream is full.");
        ++position;
    }
}

std::uint8_t ScrambleStream::KeyByteAt(std::int64_t position) const {
    // Takes the key's bytes in turn, lowest first: for 0x11223344, position 5 shifts by 5 % 4 * 8
    // = 8 bits and gives 0x33. The unsigned cast keeps the remainder within 0 to 3 even for
    // position -1.
    return static_cast<std::uint8_t>(key_ >> (static_cast<std::uint64_t>(position) % kKeyBytes * 8));
}

}  // namespace game

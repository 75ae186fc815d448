/*
 * Turns save text into file bytes and back: the text is compressed first and scrambled second, so
 * reading unscrambles before it decompresses.
 */
#include "game/core/save/save_file.hpp"

#include <sstream>

#include "base/compression.hpp"
#include "game/core/save/scramble_stream.hpp"

namespace game {
namespace {

// Changing the key would make every player's save unreadable.
constexpr std::uint32_t kScrambleKey = 0x6B3A91D5;

}  // namespace

std::string SaveFile::Encode(std::string_view text) {
    std::stringbuf file;
    ScrambleStream(file, ScrambleStream::Mode::Write, kScrambleKey).Write(Compress(text));
    return file.str();
}

std::optional<std::string> SaveFile::Decode(std::string bytes) {
    std::stringbuf file(bytes);
    // The stream holds its own copy of the bytes, so their string can be overwritten in place with
    // the unscrambled ones.
    ScrambleStream(file, ScrambleStream::Mode::Read, kScrambleKey).Read(bytes);
    return Decompress(bytes, kSizeLimit);
}

}  // namespace game

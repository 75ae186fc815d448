#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace game {

template <std::size_t TextCount>
struct NumberedTexts {
    int number = 0;
    std::array<std::string, TextCount> texts;
};

using TextRecord = NumberedTexts<5>;
using ShortTextRecord = NumberedTexts<3>;

/// The identifiers of the leaderboards, by board number. Each column serves one game service; the first is
/// this build's, and the others are empty.
class TextTables {
public:
    static std::vector<TextRecord> Main();
    /// The boards that social networks keep too.
    static std::vector<ShortTextRecord> Extra();
    /// Board number to the first text of `Main`. Board 4 has an empty identifier.
    static std::map<int, std::string> BuildLookup();
};

}  // namespace game

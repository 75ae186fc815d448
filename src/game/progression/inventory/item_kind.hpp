#pragma once

#include <array>
#include <string_view>

namespace game {

/// The themes of the album, then the pool of rewards that every box ends with.
enum class PieceCategory {
    Signs = 0,
    Cars = 1,
    Workers = 2,
    Journeys = 3,
    Postcards = 4,
    Rewards = 5,
    AnyPiece = 6,  ///< only for drawing
};

/// An item is a prize box: a mixed one, or one for a theme of the album.
enum class ItemKind {
    Mixed = 0,
    Signs = 1,
    Cars = 2,
    Workers = 3,
    Journeys = 4,
    Postcards = 5,
    Any = 6,  ///< only in goals
};

inline constexpr std::array kItemKinds = {ItemKind::Mixed,   ItemKind::Signs,    ItemKind::Cars,
                                          ItemKind::Workers, ItemKind::Journeys, ItemKind::Postcards};

/// These stand in saved games.
inline constexpr std::array<std::string_view, 7> kItemKindNames = {"Mixed",    "Signs",     "Cars", "Workers",
                                                                   "Journeys", "Postcards", "Any"};

/// The box that holds pieces of a theme.
constexpr ItemKind GetItemKindFor(PieceCategory theme) {
    return theme < PieceCategory::Rewards ? static_cast<ItemKind>(static_cast<int>(theme) + 1)
                                          : ItemKind::Mixed;
}

}  // namespace game

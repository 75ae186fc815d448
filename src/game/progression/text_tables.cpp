/*
 * Supplies fixed tables of board records and a lookup from a record's number to its id. Each call
 * builds a fresh copy, so callers may change what they get without affecting others.
 */
#include "game/progression/text_tables.hpp"

#include "base/content_names.hpp"

namespace game {
namespace {

constexpr const char* kHighestFirst = "descending";

}  // namespace

std::vector<TextRecord> TextTables::Main() {
    return {{0, "brellivantor.board.score", "Coins"_text, "coins", kHighestFirst, "score"},
            {1, "brellivantor.board.levels", "Levels"_text, "levels", kHighestFirst, "levels"},
            {2, "brellivantor.board.perfect", "Perfect"_text, "levels", kHighestFirst, "perfect"},
            {3, "brellivantor.board.rank", "Rank"_text, "rank", kHighestFirst, "rank"},
            // Kept free for a board to come; no game service has it yet.
            {4, "", "Spare", "points", kHighestFirst, "spare"}};
}

std::vector<ShortTextRecord> TextTables::Extra() {
    // Numbers 2 and 3 are those of the same boards in Main, so the two tables must be renumbered
    // together.
    return {{2, "perfect", "Perfect"_text, "levels"}, {3, "rank", "Rank"_text, "rank"}};
}

std::map<int, std::string> TextTables::BuildLookup() {
    std::map<int, std::string> lookup;
    // Numbers must stay unique in Main: emplace keeps the first id and silently drops a later one
    // with the same number.
    for (const TextRecord& record : Main()) lookup.emplace(record.GetNumber(), record.GetId());
    return lookup;
}

}  // namespace game

#include "game/progression/text_tables.hpp"

namespace game {

std::vector<TextRecord> TextTables::Main() {
    return {{0, {"brellivantor.board.score"}},
            {1, {"brellivantor.board.levels"}},
            {2, {"brellivantor.board.perfect"}},
            {3, {"brellivantor.board.rank"}},
            {4, {}}};
}

std::vector<ShortTextRecord> TextTables::Extra() {
    return {{2, {"perfect"}}, {3, {"rank"}}};
}

std::map<int, std::string> TextTables::BuildLookup() {
    std::map<int, std::string> lookup;
    for (const TextRecord& record : Main()) lookup.emplace(record.number, record.texts.front());
    return lookup;
}

}  // namespace game

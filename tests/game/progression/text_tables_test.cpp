/*
 * Checks the tables of board texts: the main one holds five records numbered by their position,
 * and the smaller one holds the two boards that carry a social network's name. The tests tie the
 * tables together, so a number must lead to the same title in both and to the same identifier in
 * the lookup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/progression/text_tables.hpp"

namespace game {
namespace {

TEST(TextTables, EachBoardHasFiveTextsOfItsOwnAndTheLookupGivesItsIdentifier) {
    const std::vector<TextRecord> boards = TextTables::Main();
    ASSERT_EQ(boards.size(), 5u);
    // The set drops repeats, so five entries at the end mean that no two boards share an
    // identifier.
    std::set<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        const TextRecord& board = boards[i];
        EXPECT_EQ(board.GetNumber(), i);
        for (const std::string* text :
             {&board.GetTitle(), &board.GetUnit(), &board.GetOrder(), &board.GetShortName()})
            EXPECT_FALSE(text->empty()) << i;
        ids.insert(board.GetId());
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_TRUE(boards[4].GetId().empty());

    const auto lookup = TextTables::BuildLookup();
    ASSERT_EQ(lookup.size(), 5u);
    for (const TextRecord& board : boards) EXPECT_EQ(lookup.at(board.GetNumber()), board.GetId());

    // Each value differs, so joining the getters in constructor order shows any two fields that
    // were swapped.
    const TextRecord made(7, "id", "title", "unit", "order", "short");
    EXPECT_EQ(made.GetNumber(), 7);
    EXPECT_EQ(made.GetId() + made.GetTitle() + made.GetUnit() + made.GetOrder() + made.GetShortName(),
              "idtitleunitordershort");
}

TEST(TextTables, TheBoardsOfTheSocialNetworksAreTwoAndThree) {
    const std::vector<ShortTextRecord> boards = TextTables::Extra();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].GetNumber(), 2);
    EXPECT_EQ(boards[1].GetNumber(), 3);
    for (const ShortTextRecord& board : boards) {
        // The same board as in the main table, under the same title.
        EXPECT_EQ(board.GetTitle(), TextTables::Main().at(board.GetNumber()).GetTitle());
        EXPECT_FALSE(board.GetSocialName().empty());
        EXPECT_FALSE(board.GetUnit().empty());
    }
    EXPECT_NE(boards[0].GetSocialName(), boards[1].GetSocialName());

    BoardChoice choice;
    EXPECT_EQ(choice.GetBoard(), 0);
    choice.SetBoard(boards[1].GetNumber());
    EXPECT_EQ(choice.GetBoard(), 3);
}

}  // namespace
}  // namespace game

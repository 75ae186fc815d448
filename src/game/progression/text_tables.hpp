#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// A leaderboard as the game services know it: its number, the identifier under which this build's game
/// service keeps it, its title, what one point of it counts, which way it ranks players, and the short name
/// that the game's own pages and logs give it.
class TextRecord {
public:
    TextRecord(int number, std::string id, std::string title, std::string unit, std::string order,
               std::string shortName)
        : number_(number),
          id_(std::move(id)),
          title_(std::move(title)),
          unit_(std::move(unit)),
          order_(std::move(order)),
          shortName_(std::move(shortName)) {}

    int GetNumber() const { return number_; }
    /// Empty for a board that no game service keeps.
    const std::string& GetId() const { return id_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetUnit() const { return unit_; }
    const std::string& GetOrder() const { return order_; }
    const std::string& GetShortName() const { return shortName_; }

private:
    int number_;
    std::string id_;
    std::string title_;
    std::string unit_;
    std::string order_;
    std::string shortName_;
};

/// A leaderboard that social networks keep too: its number, the name the networks know it by, its title and
/// what one point of it counts.
class ShortTextRecord {
public:
    ShortTextRecord(int number, std::string socialName, std::string title, std::string unit)
        : number_(number),
          socialName_(std::move(socialName)),
          title_(std::move(title)),
          unit_(std::move(unit)) {}

    int GetNumber() const { return number_; }
    const std::string& GetSocialName() const { return socialName_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetUnit() const { return unit_; }

private:
    int number_;
    std::string socialName_;
    std::string title_;
    std::string unit_;
};

/// The number of a board that a caller has picked, to be read again later.
class BoardChoice {
public:
    int GetBoard() const { return board_; }
    void SetBoard(int board) { board_ = board; }

private:
    int board_ = 0;
};

/// The game's leaderboards, by board number. Each call builds a new list from constants.
class TextTables {
public:
    static std::vector<TextRecord> Main();
    /// The boards that social networks keep too.
    static std::vector<ShortTextRecord> Extra();
    /// Board number to its game-service identifier, from `Main`. Board 4 has an empty identifier.
    static std::map<int, std::string> BuildLookup();
};

}  // namespace game

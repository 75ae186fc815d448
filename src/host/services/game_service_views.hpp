#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/views/sheet.hpp"

namespace host {

struct BoardRow {
    std::string name;
    std::int64_t score = 0;
    Image portrait;
    bool isLocal = false;
};

struct BoardTable {
    std::string title;
    std::vector<BoardRow> rows;  ///< the best first
};

struct AchievementRow {
    std::string title;
    std::string detail;
    bool earned = false;
};

/// Gets the name that the player chose, or nothing when they declined.
using NameAnswer = std::function<void(const std::optional<std::string>&)>;

/// A sheet that asks for a name.
std::shared_ptr<Sheet> CreateNamePrompt(std::string title, std::string explanation, std::string confirmation,
                                        NameAnswer answer);
std::shared_ptr<Sheet> CreateSignInView(NameAnswer answer);
std::shared_ptr<Sheet> CreateLeaderboardView(std::vector<BoardTable> tables);
std::shared_ptr<Sheet> CreateAchievementView(std::vector<AchievementRow> rows);

}  // namespace host

/*
 * Turns the player's progress total into a rank. The constructor numbers a fixed list of
 * thresholds into records, and once Subscribe has run, each change of level progress calls
 * UpdateRank. That moves a pointer to the matching record, and RankChanged is raised only if the
 * pointer moved. As the current rank points into the vector, no record may be added after
 * construction.
 */
#include "game/progression/levels/rank_table.hpp"

#include <algorithm>

#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "game/core/game_manager.hpp"

namespace game {
namespace {

constexpr struct {
    const char* name;
    int threshold;
} kRanks[] = {
    {"Learner"_text, 0},        {"Beginner"_text, 1},      {"Sunday Driver"_text, 4}, {"Commuter"_text, 8},
    {"Courier"_text, 16},       {"Cabbie"_text, 26},       {"Chauffeur"_text, 38},    {"Valet"_text, 51},
    {"Head Valet"_text, 65},    {"Trucker"_text, 80},      {"Instructor"_text, 101},  {"Examiner"_text, 128},
    {"Stunt Driver"_text, 155}, {"Parking Ace"_text, 185}, {"Champion"_text, 216},    {"Master"_text, 249},
    {"Grand Master"_text, 283}, {"Legend"_text, 300},
};
constexpr NameFamily kBadges{"rank_{0}"_region, 1, 18};
// A new rank needs a badge as well: the build stops unless both counts agree.
static_assert(std::ssize(kRanks) == kBadges.GetCount());

}  // namespace

RankRecord::RankRecord(int number, std::string name, int threshold, int imageNumber)
    : number(number),
      name(std::move(name)),
      threshold(threshold),
      imageNumber(imageNumber),
      imageName(FormatText(kBadges.format, imageNumber)) {}

RankTable::RankTable() {
    for (const auto& rank : kRanks) {
        const int number = static_cast<int>(ranks_.size()) + 1;
        ranks_.emplace_back(number, rank.name, rank.threshold, number);
    }
    // Taken after the loop, since a growing vector moves its records and would leave the pointer
    // dangling.
    current_ = &GetRank(1);
}

void RankTable::Subscribe() {
    lifetime_ += GameManager::Instance->GetLevelProgress().Changed.Subscribe([this] { OnProgressChanged(); });
}

void RankTable::OnProgressChanged() {
    if (UpdateRank()) RankChanged.Raise();
}

bool RankTable::UpdateRank() {
    const int total = GameManager::Instance->GetProgressTotal();
    const RankRecord* before = current_;
    // Thresholds ascend, so the last match wins. A total of 20 passes 0, 1, 4, 8 and 16 but not
    // 26, which leaves Courier.
    for (const RankRecord& rank : ranks_) {
        if (rank.threshold <= total) current_ = &rank;
    }
    return current_ != before;
}

const RankRecord& RankTable::GetRank(int number) const {
    const auto found = std::ranges::find(ranks_, number, &RankRecord::number);
    return found == ranks_.end() ? ranks_.front() : *found;
}

int RankTable::GetPointsToNextRank() const {
    return IsAtTop() ? 0 : GetNextThreshold() - GameManager::Instance->GetProgressTotal();
}

int RankTable::GetNextThreshold() const {
    // Records lie side by side, so the next rank is one step on; at the top that step would leave
    // the vector.
    return (IsAtTop() ? current_ : current_ + 1)->threshold;
}

}  // namespace game

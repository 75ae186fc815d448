/*
 * Fills the list of achievements in three steps, definitions, then texts from the content file,
 * then platform ids, and marks entries completed as values are reported. Report announces a
 * completion and passes it to the leaderboard service, while Read and the marking methods only set
 * flags. Both kinds of marking and both filling steps look entries up through Find, which scans
 * the list by the string field it is given.
 */
#include "game/progression/achievements/achievement_catalog.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "game/core/game_manager.hpp"
#include "game/progression/achievements/achievement_text_table.hpp"
#include "game/services/leaderboards/leaderboard_service.hpp"

namespace game {
namespace {

constexpr const char* kTextFile = "achievements.xml";
constexpr std::string_view kRootName = "achievements";

}  // namespace

RecordCounts CountRecords(const LevelProgress& progress) {
    RecordCounts counts;
    for (const LevelRecord& record : progress.GetRecords()) {
        const bool top = record.GetGrade() >= LevelRecord::kTopDisplayGrade;
        if (top) ++counts.topGrades;
        // Late means strictly above the limit: a top grade on level 100 raises topGrades but not
        // this count, and one on level 101 raises both.
        if (top && record.GetLevel() > RecordCounts::kLastEarlyLevel) ++counts.lateTopGrades;
        if (record.IsCompleted() && record.IsListed()) ++counts.listedCompleted;
    }
    return counts;
}

AchievementCatalog::AchievementCatalog() : achievements_(AchievementTextTable::CreateDefinitions()) {
    LoadTexts();
    for (const auto& [id, platformId] : AchievementTextTable::GetPlatformIds()) {
        if (auto* achievement = Find(&AchievementDefinition::id, id)) achievement->platformId = platformId;
    }
}

void AchievementCatalog::LoadTexts() {
    const auto text = GameManager::Instance->ReadContentFile(kTextFile);
    if (!text) throw std::runtime_error(fmt::format("{} is missing", kTextFile));
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(text->data(), text->size()); !parsed) {
        throw std::runtime_error(fmt::format("{}: {}", kTextFile, parsed.description()));
    }
    // A well-formed file with another root name is no error here: the achievements simply keep
    // their empty texts.
    if (document.document_element().name() != kRootName) return;

    for (const pugi::xml_node element : document.document_element().children()) {
        // The id ties an element to its definition. An unknown id is skipped, and when an id
        // occurs twice the later element overwrites the earlier one. An attribute that is absent
        // reads as empty text.
        auto* achievement = Find(&AchievementDefinition::id, element.attribute("id").value());
        if (!achievement) continue;
        achievement->textC = element.attribute("icon").value();
        achievement->captionKey = element.attribute("caption").value();
        achievement->detailKey = element.attribute("detail").value();
        achievement->textA = element.attribute("title").value();
        achievement->textB = element.attribute("summary").value();
    }
}

AchievementDefinition* AchievementCatalog::Find(std::string AchievementDefinition::*field,
                                                std::string_view value) {
    const auto found = std::ranges::find(achievements_, value, field);
    return found == achievements_.end() ? nullptr : &*found;
}

int AchievementCatalog::GetCompletedCount() const {
    return static_cast<int>(std::ranges::count_if(achievements_, &AchievementDefinition::isCompleted));
}

void AchievementCatalog::Report(AchievementKind kind, int value) {
    for (AchievementDefinition& achievement : achievements_) {
        // TryComplete has to come last because it sets the flag, so only an open achievement of
        // the reported kind may get that far. With levels_1 already completed, a CompletedLevels
        // value of 40 completes levels_10 and levels_40 and leaves levels_90 open.
        if (achievement.isCompleted || achievement.kind != kind || !achievement.TryComplete(value)) continue;
        // The flag is set before listeners run, so one that reports the same kind again cannot
        // complete this achievement twice.
        Changed.Raise(achievement);
        LeaderboardService::Instance->ReportAchievement(achievement.platformId);
    }
}

void AchievementCatalog::MarkCompleted(std::string_view id) {
    if (auto* achievement = Find(&AchievementDefinition::id, id)) achievement->isCompleted = true;
}

void AchievementCatalog::MarkCompletedByPlatformId(std::string_view platformId) {
    if (auto* achievement = Find(&AchievementDefinition::platformId, platformId)) {
        achievement->isCompleted = true;
    } else {
        LogWarning("The game service knows an achievement that the game does not: {}", platformId);
    }
}

void AchievementCatalog::ResetAll() {
    for (AchievementDefinition& achievement : achievements_) achievement.isCompleted = false;
}

void AchievementCatalog::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    for (const AchievementDefinition& achievement : achievements_)
        achievement.Write(sharedWriter, userWriter);
}

void AchievementCatalog::Read(IKeyValueReader& reader) {
    for (AchievementDefinition& achievement : achievements_) achievement.Read(reader);
}

}  // namespace game

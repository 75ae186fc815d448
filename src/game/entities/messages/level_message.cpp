/*
 * Composes the icon, text and duration of the messages shown during a level. Text is translated
 * when a message is built, so a finished message does not follow a later change of language. The
 * caption builders also read the current level through GameManager, which must exist by then.
 */
#include "game/entities/messages/level_message.hpp"

#include <fmt/format.h>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"

namespace game {
namespace {

constexpr const char* kPendingIcon = "message_info"_region;
constexpr const char* kDoneIcon = "stage_done"_region;
constexpr TimeSpan kUsualDuration = TimeSpan::FromMilliseconds(4500);
constexpr TimeSpan kShortDuration = TimeSpan::FromMilliseconds(3000);

// The index counts from zero but is shown from one: index 0 of 3 captions gives "1/3" and the
// first text. The lookup with `at` is what throws for a missing stage.
std::string CaptionText(int index) {
    const auto& captions = GameManager::Instance->GetLevelData().captions;
    return fmt::format("{}/{}  {}", index + 1, captions.size(), Translate(captions.at(index).text));
}

std::string Titled(std::string_view titleKey, std::string_view textKey) {
    return fmt::format("{}: {}", Translate(titleKey), Translate(textKey));
}

}  // namespace

LevelMessage LevelMessage::ForCaption(int index) {
    return {kPendingIcon, CaptionText(index), kUsualDuration};
}

LevelMessage LevelMessage::ForCaptionShort(int index) {
    return {kDoneIcon, CaptionText(index), kShortDuration};
}

LevelMessage LevelMessage::ForLabel(std::string_view textKey) {
    return {kDoneIcon, Titled("Unlocked"_text, textKey), kUsualDuration};
}

LevelMessage LevelMessage::ForGoal(bool completed, std::string_view titleKey, std::string_view detailKey) {
    return {completed ? kDoneIcon : kPendingIcon, Titled(titleKey, detailKey), kUsualDuration};
}

LevelMessage LevelMessage::FirstNotice() {
    return {{}, Translate("Stop inside the marked bay to park"_text), kUsualDuration};
}

LevelMessage LevelMessage::SecondNotice() {
    return {{}, Translate("Collect every coin for a perfect run"_text), kUsualDuration};
}

}  // namespace game

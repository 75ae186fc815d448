#pragma once

#include "game/prelude.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"

namespace game {

struct AchievementDefinition;

/// Announces a completed achievement.
class InfoRecordDialog : public MessageDialogBase {
public:
    explicit InfoRecordDialog(const AchievementDefinition& record);
};

}  // namespace game

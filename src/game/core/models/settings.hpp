#pragma once

#include <string>

#include "game/core/save/persistable.hpp"

namespace game {

enum class ControlScheme { Slider = 0, Wheel = 1, Tilt = 2 };
enum class ThrottleControl { Lever = 0, Pedals = 1 };

/// The player's options. Screens change the fields directly and the next save keeps them.
/// They belong to the installation, not to the signed-in user.
class Settings final : public IPersistable {
public:
    Settings();

    /// The game's version when the settings were last read; a new one asks for a rating again.
    std::string platformText;
    /// The wheel turns one and a half times from lock to lock instead of half a turn.
    bool wideWheelRange{};

    // One-time hints: the owner shows its hint while the flag is set, then clears it.
    bool extraHintPending{};
    bool crashHintPending{};
    bool firstRunPending{};  ///< the first race, against the bundled recording
    bool followUpOnce{};     ///< the free prize pick after it
    bool controlHintPending{};
    bool albumHelpPending{};
    bool raceHelpPending{};
    bool goalsHelpPending{};
    bool storeHelpPending{};

    ControlScheme controlScheme{};
    ThrottleControl throttleControl{};
    int selectedIndex = -1;  ///< never saved
    bool musicOn{};
    bool soundOn{};
    bool featureSwitch{};  ///< vibration
    bool mirroredControls{};
    int displayMode{};       ///< the language's id; 0 follows the system
    bool promptEnabled{};    ///< the game may ask for a rating
    bool ambienceEnabled{};  ///< weather and other ambience effects

    float GetTiltSensitivity() const { return tiltSensitivity_; }
    /// Clamps to 0..1.
    void SetTiltSensitivity(float sensitivity);

    /// Whether to ask for a rating now: after every tenth completed level.
    bool IsTenthPlay() const;

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    float tiltSensitivity_{};
};

}  // namespace game

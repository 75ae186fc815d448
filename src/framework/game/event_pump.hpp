#pragma once

#include <optional>

#include "base/time_span.hpp"
#include "framework/math/vector2.hpp"
#include "framework/prelude.hpp"

union SDL_Event;

namespace framework {

class GameWindow;
class InputHub;

/// Takes the window system's events: input goes to the InputHub, the rest to the game loop. It also keeps the
/// controller and the motion sensor open.
class EventPump {
public:
    enum class Notice { FocusGained, FocusLost, NeedsRedraw, Quit };

    EventPump(GameWindow& window, InputHub& input);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    /// Handles events up to the next one that concerns the loop. Nothing once none is left.
    std::optional<Notice> Poll();
    /// Sleeps until there is an event, or at most this long.
    void Wait(TimeSpan timeout);

    bool Rumble(float strength, TimeSpan duration);
    void SetSensorWanted(bool wanted);

private:
    std::optional<Notice> Handle(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    Vector2 FromMouse(int x, int y) const;
    void OpenController();
    void CloseController();
    void SendAxes();
    void UpdateSensor();

    GameWindow& window_;
    InputHub& input_;
    /// SDL's instance ids of the open devices.
    std::optional<int> controllerId_;
    std::optional<int> sensorId_;
    bool sensorWanted_ = false;
};

}  // namespace framework

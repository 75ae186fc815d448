#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "publisher/bubblegui/states/qzv_state.hpp"

namespace bubblegui {

/// Keeps the states of one bubble (or of one icon behaviour) under string ids and runs the current one.
/// A state changes at most once per update: what a touch handler decides takes effect when the next update
/// returns it. Destroying the machine runs no `Exit`; call `Shutdown` for that.
class QzvStateMachine {
public:
    QzvStateMachine() = default;
    QzvStateMachine(const QzvStateMachine&) = delete;
    QzvStateMachine& operator=(const QzvStateMachine&) = delete;
    ~QzvStateMachine();

    /// Replaces any state under that id. A missing state or an empty id is ignored.
    void AddState(std::unique_ptr<QzvState> state, std::string_view id);
    /// Removing the current state leaves none current, without its `Exit`.
    void RemoveStateWithId(std::string_view id);
    void RemoveAllStates();

    /// Exits the current state and enters the new one, also when they are the same. An unknown id changes
    /// nothing.
    void SetState(std::string_view id);
    void UpdateStateWithTimestep(double timestep, double nominalTimestepFactor);
    /// Exits the current state and leaves none current; the states stay registered.
    void Shutdown();
    void ParseProperties(const Json& properties);

    void TouchesBegan(const ViewTouch& touch);
    void TouchesMoved(const ViewTouch& touch);
    void TouchesEnded(const ViewTouch& touch);
    void TouchesCancelled(const ViewTouch& touch);
    void GestureRecognised(Gesture& recognizer);
    bool GestureRecognizerShouldBegin(const Gesture& recognizer);
    bool GestureRecognizerShouldReceiveTouch(const Gesture& recognizer, const ViewTouch& touch);
    bool GestureRecognizerShouldRecognizeSimultaneously(const Gesture& recognizer, const Gesture& other);

    /// Empty when no state is current.
    const std::string& GetCurrentState() const { return currentState_; }
    /// Null when no state is registered under the id.
    QzvState* FindState(std::string_view id) const;

private:
    QzvState* GetCurrent() const;

    std::string currentState_;
    std::map<std::string, std::unique_ptr<QzvState>, std::less<>> states_;
};

}  // namespace bubblegui

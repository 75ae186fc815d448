/*
 * Runs one state at a time and passes updates, touches and gesture questions on to it. The current
 * state is kept as an id and looked up in the map for each call, so no pointer to a removed state
 * is stored. With none current, touches are dropped and the gesture questions get fixed answers.
 * Changes go through `SetState`, whether asked for from outside or returned by a state's update.
 */
#include "publisher/bubblegui/states/qzv_state_machine.hpp"

namespace bubblegui {

QzvStateMachine::~QzvStateMachine() {
    RemoveAllStates();
}

void QzvStateMachine::AddState(std::unique_ptr<QzvState> state, std::string_view id) {
    if (!state || id.empty()) return;
    const auto found = states_.find(id);
    if (found != states_.end()) {
        // The old object is destroyed without its `Exit`. If this id is current, the new object is
        // current from here on, without an `Enter`.
        found->second = std::move(state);
    } else {
        states_.emplace(std::string(id), std::move(state));
    }
}

void QzvStateMachine::RemoveStateWithId(std::string_view id) {
    const auto found = states_.find(id);
    if (found == states_.end()) return;
    // Must come before the erase, which destroys the key that `found->first` refers to.
    if (found->first == currentState_) currentState_.clear();
    states_.erase(found);
}

void QzvStateMachine::RemoveAllStates() {
    currentState_.clear();
    states_.clear();
}

QzvState* QzvStateMachine::FindState(std::string_view id) const {
    const auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second.get();
}

QzvState* QzvStateMachine::GetCurrent() const {
    return currentState_.empty() ? nullptr : FindState(currentState_);
}

void QzvStateMachine::SetState(std::string_view id) {
    QzvState* next = FindState(id);
    // Checked before anything exits, so an unknown id leaves the current state running.
    if (!next) return;
    std::string nextId(id);  // first: the text may belong to the state that is about to exit
    if (QzvState* current = GetCurrent()) current->Exit();
    next->Enter();
    // Stored only after both calls, so during `Exit` and `Enter` `GetCurrentState` still gives the
    // old id.
    currentState_ = std::move(nextId);
}

void QzvStateMachine::UpdateStateWithTimestep(double timestep, double nominalTimestepFactor) {
    QzvState* current = GetCurrent();
    if (!current) return;
    const std::string_view next = current->Update(timestep, nominalTimestepFactor);
    // The view may point into a string of the current state, so it is passed on at once and not
    // kept.
    if (!next.empty()) SetState(next);
}

void QzvStateMachine::Shutdown() {
    QzvState* current = GetCurrent();
    currentState_.clear();  // first: an exit that reaches back into the machine finds no current state
    if (current) current->Exit();
}

void QzvStateMachine::ParseProperties(const Json& properties) {
    // Every registered state gets the same dictionary, not just the current one, so states entered
    // later are already configured. A state added after this call has not seen the properties.
    for (auto& [id, state] : states_) state->ParseProperties(properties);
}

void QzvStateMachine::TouchesBegan(const ViewTouch& touch) {
    if (QzvState* current = GetCurrent()) current->TouchesBegan(touch);
}

void QzvStateMachine::TouchesMoved(const ViewTouch& touch) {
    if (QzvState* current = GetCurrent()) current->TouchesMoved(touch);
}

void QzvStateMachine::TouchesEnded(const ViewTouch& touch) {
    if (QzvState* current = GetCurrent()) current->TouchesEnded(touch);
}

void QzvStateMachine::TouchesCancelled(const ViewTouch& touch) {
    if (QzvState* current = GetCurrent()) current->TouchesCancelled(touch);
}

void QzvStateMachine::GestureRecognised(Gesture& recognizer) {
    if (QzvState* current = GetCurrent()) current->GestureRecognised(recognizer);
}

bool QzvStateMachine::GestureRecognizerShouldBegin(const Gesture& recognizer) {
    QzvState* current = GetCurrent();
    return current ? current->GestureRecognizerShouldBegin(recognizer) : true;
}

bool QzvStateMachine::GestureRecognizerShouldReceiveTouch(const Gesture& recognizer, const ViewTouch& touch) {
    QzvState* current = GetCurrent();
    return current ? current->GestureRecognizerShouldReceiveTouch(recognizer, touch) : true;
}

bool QzvStateMachine::GestureRecognizerShouldRecognizeSimultaneously(const Gesture& recognizer,
                                                                     const Gesture& other) {
    QzvState* current = GetCurrent();
    // False here, unlike the two questions above: without a current state, no two gestures are
    // recognised together.
    return current ? current->GestureRecognizerShouldRecognizeSimultaneously(recognizer, other) : false;
}

}  // namespace bubblegui

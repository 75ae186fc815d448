#pragma once

#include <string_view>

#include "base/json.hpp"
#include "publisher/bubblegui/scene/touch_input.hpp"

namespace bubblegui {

/// One state of a `QzvStateMachine`. Only `Update` must be written; the rest do nothing by default, and the
/// three gesture questions answer as a machine without a current state would.
class QzvState {
public:
    QzvState() = default;
    QzvState(const QzvState&) = delete;
    QzvState& operator=(const QzvState&) = delete;
    virtual ~QzvState() = default;

    /// The id of the state to go to, or an empty view to stay. The text must live until the call returns.
    virtual std::string_view Update(double timestep, double nominalTimestepFactor) = 0;

    virtual void ParseProperties(const Json& /*properties*/) {}
    virtual void Enter() {}
    virtual void Exit() {}

    virtual void TouchesBegan(const ViewTouch& /*touch*/) {}
    virtual void TouchesMoved(const ViewTouch& /*touch*/) {}
    virtual void TouchesEnded(const ViewTouch& /*touch*/) {}
    virtual void TouchesCancelled(const ViewTouch& /*touch*/) {}
    virtual void GestureRecognised(Gesture& /*recognizer*/) {}
    virtual bool GestureRecognizerShouldBegin(const Gesture& /*recognizer*/) { return true; }
    virtual bool GestureRecognizerShouldReceiveTouch(const Gesture& /*recognizer*/,
                                                     const ViewTouch& /*touch*/) {
        return true;
    }
    virtual bool GestureRecognizerShouldRecognizeSimultaneously(const Gesture& /*recognizer*/,
                                                                const Gesture& /*other*/) {
        return false;
    }
};

}  // namespace bubblegui

#pragma once

#include <string_view>

#include "base/time_span.hpp"
#include "framework/input/game_pad.hpp"
#include "framework/input/keys.hpp"
#include "framework/input/touch_panel.hpp"
#include "framework/prelude.hpp"

namespace framework {

class GraphicsDevice;
class OverlayStack;

/// Something that lies over the game, such as an alert. It is updated even when the game has halted, draws
/// after the game, and sees input first: a handler that answers true hides that input from the overlays
/// beneath and from the game. Positions are back-buffer pixels. Destroying an overlay takes it off its stack.
class Overlay {
public:
    Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    virtual ~Overlay();

    virtual void Update(const GameTime& /*gameTime*/) {}
    /// May use GL directly and leave it in any state.
    virtual void Draw(GraphicsDevice& /*device*/) {}

    /// While true, nothing beneath gets new input, whatever the handlers answer, and the sticks read as
    /// centred. What the game already holds is still released to it.
    virtual bool IsModal() const { return false; }

    /// Taking a press takes the whole touch: its moves and its release come here alone.
    virtual bool OnTouch(const TouchLocation& /*touch*/) { return false; }
    /// Taking a press takes its repeats (further presses) and its release too.
    virtual bool OnKey(Keys /*key*/, bool /*down*/) { return false; }
    virtual bool OnButton(Buttons /*button*/, bool /*down*/) { return false; }
    /// Typed UTF-8 text.
    virtual bool OnText(std::string_view /*text*/) { return false; }
    /// Positive notches scroll towards the top.
    virtual bool OnWheel(float /*notches*/, Vector2 /*position*/) { return false; }
    virtual void OnAxes(const GamePadAxes& /*axes*/) {}

private:
    friend class OverlayStack;

    OverlayStack* stack_ = nullptr;
};

}  // namespace framework

#pragma once

#include <string>

#include "engine/content/texture_region.hpp"
#include "engine/ui/controls/control_style.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class SpriteNode;

enum class ControlState { Normal = 0, Pressed = 1 };

/// The base of every button: turns pointers into a pressed state, clicks and a press sound.
/// A button is never smaller than its picture; when larger, the content alignment places the picture.
class ClickableControl : public UiElement {
public:
    using UiElement::UiElement;

    /// The sound of every button's press; none while empty.
    static inline std::string pressSoundName;

    /// A press was released on the control. Comes before Released.
    Event<ClickableControl&> Click;
    Event<ClickableControl&> Pressed;
    Event<ClickableControl&, PointerRecord&> PointerMoved;
    /// The press ended, with or without a click.
    Event<ClickableControl&> Released;

    ControlState GetState() const { return state_; }
    void SetState(ControlState state);
    bool PlaysPressSound() const { return playsPressSound_; }
    void SetPlaysPressSound(bool plays) { playsPressSound_ = plays; }

    ContentAlignment GetContentAlignmentX() const { return alignmentX_; }
    ContentAlignment GetContentAlignmentY() const { return alignmentY_; }
    void SetContentAlignmentX(ContentAlignment alignment);
    void SetContentAlignmentY(ContentAlignment alignment);

    /// Raises Click, unless the control is hidden or disabled.
    void PerformClick();
    /// Whether a held finger at this global point still counts as being on the control.
    bool HitTestWithMargin(float x, float y) const;

    void OnPointer(PointerRecord& record) override;
    void CancelPointer(PointerRecord& record, bool inside) override;

protected:
    /// Brings the look in line with the state.
    virtual void UpdateVisuals() {}
    /// Places the picture; runs whenever the size or an alignment changes.
    virtual void Layout() {}
    void OnSizeChanged() override { Layout(); }

    /// Aligns a centred node of the given size and grows the control to hold it.
    void PlaceContent(DisplayNode& content, Vector2 contentSize);
    /// The room that a sprite's picture takes in this control.
    Vector2 MeasureSprite(const SpriteNode& sprite) const;
    /// Shows the pressed picture while pressed, or the normal one in grey when there is none.
    void ShowStateImage(SpriteNode& sprite, const TextureRegionPtr& normal,
                        const TextureRegionPtr& pressed) const;

private:
    void OnPress(PointerRecord& record);

    ControlState state_ = ControlState::Normal;
    ContentAlignment alignmentX_ = ContentAlignment::Near;
    ContentAlignment alignmentY_ = ContentAlignment::Near;
    bool playsPressSound_ = true;
};

}  // namespace engine

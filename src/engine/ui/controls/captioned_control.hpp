#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/controls/clickable_control.hpp"

namespace engine {

class TextNode;

/// A button with an optional caption centred on its picture: what ImageButton and TextButton share.
class CaptionedControl : public ClickableControl {
public:
    /// An empty name changes nothing.
    void SetFont(std::string_view fontName);
    std::string GetFont() const;
    /// Shows the key's translation.
    void SetText(std::string_view key);
    void SetRawText(std::string_view text);
    void SetTextAndFont(std::string_view key, std::string_view fontName);
    std::string GetText() const;
    std::string GetDisplayedText() const override { return GetText(); }

    /// From the picture's centre to the caption's.
    void SetLabelPosition(float x, float y);
    void SetLabelPosition(Vector2 position) { SetLabelPosition(position.x, position.y); }
    Vector2 GetLabelPosition() const;
    /// Makes the caption wrap in a box. The next layout gives the box the button's size again.
    void SetLabelBox(float width, float height);
    Vector2 GetLabelSize() const;
    /// From now on the caption wraps and shrinks until it fits a box of this size.
    void SetCaptionRoom(Vector2 room);

    void SetLabelColor(Color color);
    Color GetLabelColor() const { return labelColor_; }
    void SetDisabledLabelColor(Color color);
    Color GetDisabledLabelColor() const { return disabledLabelColor_; }

    SpriteNode& GetPictureNode() const { return *picture_; }
    /// Null until the caption has been set up in some way.
    TextNode* GetLabelNode() const { return label_.get(); }

protected:
    /// `picture` draws the button and carries the caption.
    CaptionedControl(std::string name, std::shared_ptr<SpriteNode> picture);

    /// Shows a region in the picture node and lays the button out; null hides picture and caption.
    void ShowPicture(const TextureRegionPtr& region);
    /// PlaceContent for the picture, keeping the caption's box at the button's size.
    void PlacePicture(Vector2 pictureSize);
    void ApplyLabelColor();
    /// Gives the caption the picture's scale, keeping the shrink that fits it to its room.
    void ScaleCaption();
    /// Copies the caption and the state; call it last in CopyTo.
    void CopyCaptionTo(CaptionedControl& target) const;

    void OnOpacityChanged() override;
    void OnEnabledChanged() override { UpdateVisuals(); }

private:
    TextNode& CreateLabel();
    void FitLabelBox();

    std::shared_ptr<SpriteNode> picture_;
    std::shared_ptr<TextNode> label_;
    std::optional<Vector2> captionRoom_;
    Color labelColor_ = Color::White;
    Color disabledLabelColor_ = kControlGrey;
};

}  // namespace engine

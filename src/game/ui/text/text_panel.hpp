#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/ui/text/fitted_label.hpp"

namespace game {

/// A text that sizes itself to its content. It shows texts as they are: translate first.
class TextPanel : public UiElement {
public:
    TextPanel(std::string_view font, std::string_view text);

    void SetText(std::string_view text);
    const std::string& GetText() const { return label_->GetText(); }
    Color GetTextColor() const { return label_->GetColor(); }
    void SetTextColor(Color color) { label_->SetColor(color); }
    /// Keeps the panel there whenever its size changes, and its width within `maxWidth` unless that is 0.
    void SetPlacement(Placement placement, float maxWidth = 0);

protected:
    /// The room kept at the left of the text.
    virtual Vector2 GetLeadSize() const { return {}; }
    void Layout();

private:
    std::shared_ptr<FittedLabel> label_;
    std::optional<Placement> placement_;
    float maxWidth_ = 0;
};

}  // namespace game

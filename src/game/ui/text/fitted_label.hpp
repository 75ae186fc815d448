#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/label.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

/// How a FittedLabel looks and how much room it has.
struct TextStyle {
    std::string font = UiStyle::LabelFont;
    Color color = Color::White;
    /// 0 is no limit.
    float maxWidth = 0;
    /// With a height the text wraps at `maxWidth`; without, it stays on one line.
    float maxHeight = 0;
};

/// A label that is always as large as its text, keeps its placement when the text changes, and shrinks a
/// text (a long translation, say) that would outgrow its room. Lines align the way the label is anchored.
class FittedLabel final : public Label {
public:
    FittedLabel(std::string_view textKey, Placement placement, TextStyle style);

    void SetRawText(std::string_view text) override;
    void SetPlacement(Placement placement);
    void SetRoom(float maxWidth, float maxHeight = 0);

    /// 1 for a text that fitted as it was.
    float GetFitScale() const { return fitScale_; }

private:
    void Fit();

    Placement placement_;
    Vector2 room_;
    float fitScale_ = 1;
};

/// `AddLabel(*this, "Paused"_text, TopCentre(x, 20), {UiStyle::TitleFont, UiStyle::TextColor, 400})`.
std::shared_ptr<FittedLabel> AddLabel(UiElement& parent, std::string_view textKey, Placement placement,
                                      TextStyle style = {});
/// For a text that is translated already, a number or a player's name.
std::shared_ptr<FittedLabel> AddRawLabel(UiElement& parent, std::string_view text, Placement placement,
                                         TextStyle style = {});

}  // namespace game

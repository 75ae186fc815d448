#pragma once

#include <memory>
#include <string_view>

#include "game/ui/text/text_panel.hpp"

namespace game {

/// An icon followed by a text: a price, a balance, an amount.
class IconTextPanel : public TextPanel {
public:
    IconTextPanel(std::string_view font, std::string_view text, std::string_view iconRegion, float iconScale);

protected:
    Vector2 GetLeadSize() const override;
    void OnSizeChanged() override;

private:
    std::shared_ptr<ImageElement> icon_;
};

/// Adds an amount behind a coin (or a gem) that keeps its placement when its text changes.
std::shared_ptr<IconTextPanel> AddCoinAmount(UiElement& parent, std::string_view text, Placement placement,
                                             const TextStyle& style);
std::shared_ptr<IconTextPanel> AddGemAmount(UiElement& parent, std::string_view text, Placement placement,
                                            const TextStyle& style, float iconScale = UiStyle::GemIconScale);

}  // namespace game

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
class TextButton;
}  // namespace engine

namespace game {

class LevelResult;

/// The receipt of a finished level: its amounts appear one by one, then the grade is stamped on it. It pays
/// nothing and never closes itself.
class LevelResultsPopup : public UiElement, public IFocusGrid, public IBackHandler {
public:
    /// What the receipt says.
    struct Figures {
        int levelValue = 0;
        int pickupBonus = 0;
        int bonus = 0;
        std::array<int, 3> deductions{};
        int total = 0;
        int pickupsCollected = 0;
        int pickupsTotal = 0;
        int grade = 0;
        bool perfect = false;
    };

    LevelResultsPopup();

    /// The stamp has landed. The buttons stay hidden until ShowButtons.
    Event<> RevealFinished;
    /// Comes before each of the next three.
    Event<LevelResultsPopup&> ButtonPressed;
    Event<LevelResultsPopup&> MenuRequested;
    Event<LevelResultsPopup&> RetryRequested;
    Event<LevelResultsPopup&> NextLevelRequested;

    /// Call one of these once, before showing the popup.
    void SetResult(const LevelResult& result);
    void SetFigures(const Figures& figures);
    void ShowButtons();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;
    bool IsDialog() const override { return true; }

private:
    void BuildSheet();
    void BuildButtons();
    std::shared_ptr<TextButton> AddButton(std::shared_ptr<TextButton> button,
                                          Event<LevelResultsPopup&>& request);
    UiElementPtr AddRow(const std::string& caption, int amount, Color captionColor, Color amountColor);
    void Request(Event<LevelResultsPopup&>& request);
    void OnShown();
    void ShowTotal();
    void StampIn();
    void OnStampLanded();

    UiElementPtr sheet_;
    std::shared_ptr<ImageElement> figure_;
    std::vector<UiElementPtr> rows_;
    UiElementPtr total_;
    std::shared_ptr<ImageElement> stamp_;
    /// How wide a caption may be, beside the stamp.
    float captionRoom_ = 0;
    std::shared_ptr<TextButton> menuButton_;
    std::shared_ptr<TextButton> retryButton_;
    std::shared_ptr<TextButton> nextButton_;
    UiElementPtr badge_;
    int grade_ = 0;
    bool perfect_ = false;
    bool revealed_ = false;
};

}  // namespace game

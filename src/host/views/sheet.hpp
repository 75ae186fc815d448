#pragma once

#include "host/views/controls.hpp"
#include "host/views/modal.hpp"

namespace host {

/// The host's standard modal: a white panel in the middle of the screen, filled from the top down. It grows
/// with what is added. All texts are shown as they are given.
class Sheet : public Modal {
public:
    struct Choice {
        std::string caption;
        Color color = palette::kBlue;
        std::function<void()> action;
    };

    static constexpr float kButtonHeight = 60;

    /// An empty title leaves the title bar out.
    explicit Sheet(std::string title, float width = 620);

    /// Makes room at the bottom and answers it, for a view of the caller's.
    Box Reserve(float height);

    TextView& AddText(std::string text, const TextStyle& style = {.align = TextAlign::Centre});
    /// A row of buttons. Each dismisses the sheet and then acts. Back chooses the one at `backIndex`, and the
    /// last has the focus.
    void AddChoices(std::vector<Choice> choices, std::optional<int> backIndex);

private:
    void Draw(Canvas& canvas) override;

    bool hasTitle_;
};

/// A message with buttons. `onButton` gets the index of the one pressed, after the alert has gone.
/// The first is the button that agrees. Back presses the last, unless the alert is `insistent`.
std::shared_ptr<Sheet> CreateAlert(std::string title, std::string message, std::vector<std::string> buttons,
                                   std::function<void(int)> onButton, bool insistent = false);

}  // namespace host

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

class FittedLabel;

/// The gallery's controls: a small bar at the foot of the screen that dims nothing.
class PageControlPanel final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    PageControlPanel();

    Event<> NextPage;
    Event<> PreviousPage;
    Event<> ClosePanel;
    Event<> Leave;

    /// An empty text shows a placeholder.
    void SetText(std::string_view text);

    bool HandleBack() override;
    FocusGrid GetGrid() override { return {{buttons_.begin(), buttons_.end()}}; }
    UiElement* GetFocusedElement() override { return next_.get(); }

private:
    UiElementPtr AddButton(UiElement& bar, const char* name, const char* icon, Event<>& event);

    std::shared_ptr<FittedLabel> label_;
    std::vector<UiElementPtr> buttons_;
    UiElementPtr next_;
};

}  // namespace game

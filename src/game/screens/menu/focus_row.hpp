#pragma once

#include <memory>
#include <vector>

#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace game {

/// A row of controls that is one item of a vertical list. The controller moves along it.
class FocusRow : public UiElement, public IFocusLayer {
public:
    /// The rows of a list share `column`, so that the focus goes straight up and down.
    FocusRow(Vector2 size, std::shared_ptr<int> column);

    void SetCells(std::vector<UiElementPtr> cells, float gap);

    bool HandleNavigation(int dx, int dy, int repeat) override;
    UiElement* GetFocusedElement() override;

private:
    int GetColumn() const;

    std::vector<UiElementPtr> cells_;
    std::shared_ptr<int> column_;
};

}  // namespace game

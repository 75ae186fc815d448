#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/lifetime.hpp"
#include "base/time_span.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/element_ref.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/titled_screen.hpp"

namespace engine {
class ClickableControl;
}  // namespace engine

namespace game {

class MenuList;
class MessageDialogBase;
class SecondaryCurrencyButton;

/// What the titled screens of the menu have in common: they start hidden, refresh when shown, follow the
/// game only while they are, and can be worked with a controller.
class MenuScreenBase : public TitledScreen, public IFocusGrid {
public:
    void UnloadContent() override;
    void Update(const GameTime& gameTime) override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

protected:
    MenuScreenBase(std::string name, std::string_view titleKey);

    /// Brings the screen up to date, and subscribes through `whileShown_`.
    virtual void OnShown() {}
    /// The controls under the header. The focus starts on the first.
    virtual FocusGrid GetContentGrid() { return contentGrid_; }

    void OnClick(ClickableControl& control, std::function<void()> action);
    /// Puts a control in the header, to the left of those added before it.
    template <class T>
    std::shared_ptr<T> AddToHeader(std::shared_ptr<T> control) {
        PlaceInHeader(control);
        headerControls_.emplace_back(control);
        return control;
    }
    /// Puts the gem balance in the header. It leads to the currency store.
    std::shared_ptr<SecondaryCurrencyButton> AddGemBalance();
    /// Reserves room in the header for something that is only looked at.
    UiElement& AddHeaderSpace(Vector2 size);
    /// Adds the screen's one list, which fills the content area, or that much of its left side.
    void AddList(Orientation orientation, std::optional<float> width = {});
    MenuList& GetList() const { return *list_; }
    /// Shows a help dialog if its flag is set, and clears the flag.
    template <class Dialog>
    void ShowHelpOnce(bool& pending) {
        if (std::exchange(pending, false)) ShowDialog(std::make_shared<Dialog>());
    }
    void ShowDialog(std::shared_ptr<MessageDialogBase> dialog);
    Vector2 GetContentCentre() const { return GetContent().GetSize() / 2; }

    FocusGrid contentGrid_;
    /// Cleared whenever the screen is hidden.
    Lifetime whileShown_;

private:
    void PlaceInHeader(const UiElementPtr& control);

    std::vector<WeakElement> headerControls_;
    float headerRight_;
    std::shared_ptr<MenuList> list_;
};

}  // namespace game

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/lifetime.hpp"
#include "base/time_span.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ElementGroup;
class TextButton;
}  // namespace engine

namespace game {

class MenuScreens;
class PageControlPanel;

/// The gallery: every menu screen and one of each popup and panel, a page at a time, for designers to look
/// at. Nothing on a page leads anywhere. It is not a registered scene; the tools hub makes a new one.
class PagedScene final : public Scene {
public:
    static constexpr const char* kKey = "PagedScene";

    PagedScene();
    ~PagedScene() override;

    void NextPage() { TurnTo(pageIndex_ + 1); }
    void PreviousPage() { TurnTo(pageIndex_ - 1); }
    void ShowPanel();
    void ClosePanel();
    void LeaveToMenu();

    int GetPageIndex() const { return pageIndex_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    UiElement& GetPage() const { return *pages_.at(pageIndex_); }

protected:
    bool LoadContent() override;
    void UnloadContent() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Update(const GameTime& gameTime) override;

private:
    /// A backdrop is shown under its page, and hidden with it.
    void AddPage(const UiElementPtr& page, UiElementPtr backdrop = nullptr);
    UiElementPtr FindBackdrop(std::string_view name) const;
    void AddPanel();
    void TurnTo(int index);
    void ShowPage();
    void CloseOpenedPopups();
    void UpdateCounter();

    std::unique_ptr<MenuScreens> screens_;
    std::vector<UiElementPtr> pages_;
    std::vector<UiElementPtr> backdrops_;
    UiElementPtr levelBackdrop_;
    std::shared_ptr<ElementGroup> root_;
    std::shared_ptr<PageControlPanel> panel_;
    std::shared_ptr<TextButton> panelButton_;
    int pageIndex_ = 0;
    Lifetime lifetime_;
};

}  // namespace game

/*
 * Builds a long list of pages from the menu's screens and the gallery's samples, and shows one at
 * a time over an optional backdrop. Loading adds the pages hidden, then the control panel, then
 * shows page 0; after that the panel's events drive TurnTo, which hides the old page and shows the
 * new one. The page and backdrop lists run in parallel and share pageIndex_, so both must grow
 * together. The screens need their atlases loaded before they are built, and unloading lets go of
 * the pages before the atlases.
 */
#include "game/level/menu/paged_scene.hpp"

#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/format_text.hpp"
#include "base/time_span.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/input/input_manager.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/main_game.hpp"
#include "game/level/menu/gallery_pages.hpp"
#include "game/level/menu/menu_scene.hpp"
#include "game/level/menu/menu_screens.hpp"
#include "game/level/race/run_settings.hpp"
#include "game/screens/developer/page_control_panel.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/scenes/atlases.hpp"
#include "game/screens/scenes/scene_root.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/bases/navigable_screen.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Loading and unloading both walk this list, so an atlas added here is also released.
constexpr const char* kAtlases[] = {Atlases::kMenu, Atlases::kAlbum, "hud", "controls", Atlases::kSplash};
// Units.
constexpr Vector2 kPanelButtonSize{80, 80};
constexpr float kPanelButtonX = 20;

}  // namespace

PagedScene::PagedScene() : Scene(kKey) {}

PagedScene::~PagedScene() = default;

bool PagedScene::LoadContent() {
    FuseService::Instance->RefreshConfiguration();
    for (const char* atlas : kAtlases) Atlases::Load(atlas);
    root_ = CreateLoadingRoot(MenuScene::kKey);
    screens_ = std::make_unique<MenuScreens>(std::make_shared<RunSettings>());
    screens_->LoadInto(*root_);
    for (const auto& screen : screens_->GetAll()) AddPage(screen);
    levelBackdrop_ = root_->AddChild(CreateLevelBackdrop());
    levelBackdrop_->SetVisible(false);
    // The gallery's pages come after the screens and the level backdrop, because FindBackdrop
    // looks among those and a page has to lie above what it stands on.
    for (const auto& [page, backdrop] : CreateGalleryPages()) AddPage(page, FindBackdrop(backdrop));
    // Has to come before UpdateCounter and ShowPage, which use the panel and its button without a
    // null check.
    AddPanel();

    pageIndex_ = 0;
    UpdateCounter();
    ShowPage();
    return true;
}

// Pushes to both lists even when there is no backdrop. The null entry keeps the indices aligned,
// so page 7 finds its backdrop at 7.
void PagedScene::AddPage(const UiElementPtr& page, UiElementPtr backdrop) {
    root_->AddChild(page)->SetVisible(false);
    pages_.push_back(page);
    backdrops_.push_back(std::move(backdrop));
}

// An empty name means no backdrop, while an unknown one throws, so a misspelt name stops the load
// instead of leaving a page bare.
UiElementPtr PagedScene::FindBackdrop(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (name == kLevelBackdrop) return levelBackdrop_;
    for (const auto& screen : screens_->GetAll()) {
        if (screen->GetName() == name) return screen;
    }
    throw std::logic_error(FormatText("The gallery has no screen {0} to stand a page on", std::string(name)));
}

void PagedScene::AddPanel() {
    panel_ = std::make_shared<PageControlPanel>();
    panel_->SetVisible(false);
    lifetime_ += panel_->NextPage.Subscribe([this] { NextPage(); });
    lifetime_ += panel_->PreviousPage.Subscribe([this] { PreviousPage(); });
    lifetime_ += panel_->ClosePanel.Subscribe([this] { ClosePanel(); });
    lifetime_ += panel_->Leave.Subscribe([this] { LeaveToMenu(); });

    panelButton_ = AddAt(*root_,
                         UiStyle::CreateBlueTextButtonSized("Pages", UiStyle::CaptionFont, kPanelButtonSize.x,
                                                            kPanelButtonSize.y, "Pages"),
                         MiddleLeft(kPanelButtonX, root_->GetHeight() / 2));
    lifetime_ += panelButton_->Click.Subscribe([this] { ShowPanel(); });
}

void PagedScene::UnloadContent() {
    // Cleared first, so that no button can call back into the scene while its pages are taken
    // apart.
    lifetime_.Clear();
    GetPage().Hide();
    if (const UiElementPtr& backdrop = backdrops_.at(pageIndex_)) backdrop->Hide();
    screens_->Unload();
    screens_.reset();
    pages_.clear();
    backdrops_.clear();
    levelBackdrop_.reset();
    ReleaseLevelBackdrop();
    root_->RemoveAllChildren();
    root_.reset();
    panel_.reset();
    panelButton_.reset();
    for (const char* atlas : kAtlases) Atlases::Unload(atlas);
    AudioManager::Instance->StopAll();
    // A page may have been left in the middle of an animation, during which it takes no input.
    EngineServices::InputManager->SetEnabled(true);
}

void PagedScene::OnActivated() {
    EngineServices::UiHost->AddLayer(root_);
    screens_->Activate();
    ShowPanel();
    StoreManager::Instance->RequestProducts();
}

void PagedScene::OnDeactivated() {
    screens_->Deactivate();
    EngineServices::UiHost->RemoveLayer(root_);
}

void PagedScene::Update(const GameTime& gameTime) {
    screens_->Update(gameTime);
}

void PagedScene::TurnTo(int index) {
    // Turning stops at both ends instead of wrapping: with 30 pages, a step from index 29 to 30 is
    // ignored.
    if (index < 0 || index >= GetPageCount()) return;
    CloseOpenedPopups();
    // The old page and backdrop are found through pageIndex_, so they are hidden before it
    // changes. A backdrop that the next page shares is simply shown again.
    GetPage().Hide();
    if (const UiElementPtr& backdrop = backdrops_.at(pageIndex_)) backdrop->Hide();
    pageIndex_ = index;
    ShowPage();
    UpdateCounter();
}

void PagedScene::CloseOpenedPopups() {
    // Such as the help that a screen shows on its first visit: it belongs to that page alone.
    std::vector<UiElementPtr> opened;
    // Collected first and dismissed afterwards, because dismissing may change the child list being
    // walked. The control panel is left out, so it stays open from page to page.
    for (const UiElementPtr& child : root_->GetChildren()) {
        if (child != panel_ && root_->IsStacked(child)) opened.push_back(child);
    }
    for (const UiElementPtr& popup : opened | std::views::reverse) DismissPopup(*popup);
}

void PagedScene::ShowPage() {
    if (const UiElementPtr& backdrop = backdrops_.at(pageIndex_)) backdrop->Show();
    GetPage().Show();
    // Pages cover the root, so the button is raised after each turn; without it a closed panel
    // could not be opened again.
    panelButton_->BringToFront();
}

void PagedScene::UpdateCounter() {
    // The index counts from 0 and the text from 1, so index 2 of 30 reads "3 / 30" after the
    // page's name.
    panel_->SetText(GetPage().GetName() + FormatText("  {0} / {1}", pageIndex_ + 1, GetPageCount()));
}

void PagedScene::ShowPanel() {
    if (!panel_->IsVisible()) EngineServices::UiHost->Show(panel_);
}

void PagedScene::ClosePanel() {
    DismissPopup(*panel_);
}

void PagedScene::LeaveToMenu() {
    GetManager().RequestSwitch(MainGame::Instance->GetScenes().menu, true);
}

}  // namespace game

/*
 * Shows one option for each language id and applies the one that is clicked. One number serves as
 * the position in options_, the language id and the value stored in displayMode, so the options
 * must be created in id order without gaps. A click goes through Choose, which stores the id,
 * saves, and only then tells the localization manager, while the focus and the check mark are
 * found from the stored id.
 */
#include "game/screens/settings/settings_info_screen.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "base/name_family.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/buttons/option_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr int kColumns = 3;
constexpr Vector2 kGap{4, 4};  // units; the widest that fits the narrowest screen
constexpr Vector2 kRoomyGap{16, 16};
// Fifteen options in three columns fill exactly five rows. This count only feeds the choice of gap
// below, and has to follow when languages or columns are added.
constexpr int kRows = 5;

/// By id, each in its own language. Null where the present fonts cannot write it and a picture stands in.
constexpr const char* kLanguageNames[] = {
    "Automatic"_text, "English", "Français", "Português (Brasil)", nullptr,
    nullptr,          "Deutsch", "Italiano", "Nederlands",         "Português",
    "Русский",        "Español", nullptr,    "Español (México)",   nullptr};
// One more than the number of languages, because id 0 is the automatic choice: 15 names for ids 0
// to 14.
static_assert(std::size(kLanguageNames) == LocalizationManager::kLanguageCount + 1);
constexpr NameFamily kFlags{"language_{0}"_region, 0, 14};
static_assert(kFlags.last == LocalizationManager::kLanguageCount);
// The keys must be exactly the ids whose name above is null. CreateOption looks them up with at(),
// which throws for a missing one while the screen is being built.
const std::map<int, const char*> kNamePictures = {{4, "language_name_4"_region},
                                                  {5, "language_name_5"_region},
                                                  {12, "language_name_12"_region},
                                                  {14, "language_name_14"_region}};

std::shared_ptr<OptionButton> CreateOption(int id) {
    const std::string flag = FormatText(kFlags.format, id);
    const char* name = kLanguageNames[id];
    return name ? OptionButton::CreateWithText(flag, name, id)
                : OptionButton::CreateWithImage(flag, kNamePictures.at(id), id);
}

}  // namespace

SettingsInfoScreen::SettingsInfoScreen() : MenuScreenBase(ScreenNames::kLanguage, "Language"_text) {
    for (int id = 0; id <= LocalizationManager::kLanguageCount; ++id) {
        const auto option = options_.emplace_back(GetContent().AddChild(CreateOption(id)));
        option->SetName(FormatText("Language{0}", id));
        OnClick(*option, [id] { Choose(id); });
    }
    const Vector2 cell = UiStyle::OptionButtonSize + kRoomyGap;
    // Width and height are judged apart, so a wide, low screen can have 16 across and 4 down. With
    // cells of 316, gap included, three take 948 and need a width above that; otherwise the narrow
    // gap is used.
    const Vector2 gap{cell.x * kColumns < GetWidth() ? kRoomyGap.x : kGap.x,
                      cell.y * kRows < GetContent().GetHeight() ? kRoomyGap.y : kGap.y};
    const std::vector<UiElementPtr> cells(options_.begin(), options_.end());
    ArrangeGrid(cells, kColumns, gap, Centred(GetContentCentre()));
    contentGrid_ = ToFocusGrid(cells, kColumns);
}

UiElement* SettingsInfoScreen::GetFocusedElement() {
    const int id = GameManager::Instance->GetSettings().displayMode;
    // A stored id outside the list, such as -1 or 15, falls back to the automatic option instead
    // of reading past the end.
    return options_[id >= 0 && id < std::ssize(options_) ? id : LocalizationManager::kAutomatic].get();
}

void SettingsInfoScreen::OnShown() {
    // The cast holds because GetFocusedElement returns nothing but elements of options_.
    static_cast<OptionButton*>(GetFocusedElement())->SetChecked(true);
}

void SettingsInfoScreen::Choose(int languageId) {
    GameManager& manager = *GameManager::Instance;
    // The exchange stores the new id and hands back the old one, so choosing the present language
    // again ends here, with no save and no switch.
    if (std::exchange(manager.GetSettings().displayMode, languageId) == languageId) return;
    manager.Save("language changed");
    EngineServices::LocalizationManager->SetLanguage(languageId);
}

}  // namespace game

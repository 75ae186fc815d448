/*
 * Builds the whole page in its constructor: a logo, two lines of text and a grid of choices
 * beneath them. AddChoice creates the buttons and collects them in choices_ without placing them,
 * as their place depends on the height of the texts. Once the texts stand, the same list is laid
 * out on the screen and turned into the focus grid.
 */
#include "game/screens/settings/choice_buttons_screen.hpp"

#include <functional>
#include <memory>
#include <utility>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/build_info.hpp"
#include "game/core/debug_flags.hpp"
#include "game/screens/developer/menu_hub_popup.hpp"
#include "game/screens/dialogs/picture_help_dialog.hpp"
#include "game/screens/dialogs/two_picture_help_dialog.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/dialog_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/ui/buttons/styled_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr Vector2 kLogoRoom{640, 210};
constexpr float kGap = 20;
constexpr float kTextWidth = 860;

}  // namespace

ChoiceButtonsScreen::ChoiceButtonsScreen() : MenuScreenBase(ScreenNames::kAbout, "About"_text) {
    // The order of these calls is the order in the grid, both on the screen and for the focus.
    AddChoice("AlbumHelp", "About the album"_text,
              [this] { ShowDialog(std::make_shared<PictureHelpDialog>()); });
    AddChoice("RaceHelp", "About races"_text,
              [this] { ShowDialog(std::make_shared<TwoPictureHelpDialog>()); });
    AddChoice("StorePage", "Store page"_text,
              [] { PlatformCommands::Instance->OpenUrl(PlatformCommands::GetStorePageUrl()); });
    if (DebugFlags::ToolsSwitch) {
        // lifetime_ keeps what OpenPopup returns, which would otherwise be dropped as soon as the
        // click handler ended.
        AddChoice("Tools", "Tools", [this] { lifetime_ += OpenPopup(std::make_shared<MenuHubPopup>()); });
    }

    UiElement& content = GetContent();
    const Vector2 centre = GetContentCentre();
    const auto logo = content.Add<ImageElement>("logo"_region);
    logo->FitToSize(kLogoRoom);
    // The logo's bottom and the version's top share one line, 20 units above the centre: with the
    // centre at 400, both are at 380.
    BottomCentre(centre.x, centre.y - kGap).Apply(*logo);
    const auto version =
        AddRawLabel(content, TranslateFormat("Version {0}"_text, BuildInfo::GetVersionText()),
                    TopCentre(centre.x, centre.y - kGap), {UiStyle::LabelFont, Color::White, kTextWidth});
    // Hangs from the bottom of the version label, so that label has to exist with its text first.
    const auto thanks = AddLabel(content, "Thank you for playing, and mind the kerb!"_text,
                                 TopCentre(centre.x, version->GetBottom()),
                                 {UiStyle::CaptionFont, UiStyle::MutedColor, kTextWidth});
    // Three choices fill one row of three; with the tools there are four, which make two rows of
    // two.
    const int columns = DebugFlags::ToolsSwitch ? 2 : 3;
    ArrangeGrid(choices_, columns, {kGap, kGap / 2}, TopCentre(centre.x, thanks->GetBottom() + kGap));
    // The column count must match the one given to ArrangeGrid, or the focus would move
    // differently from what the player sees.
    contentGrid_ = ToFocusGrid(choices_, columns);
}

void ChoiceButtonsScreen::AddChoice(const char* name, const char* textKey, std::function<void()> action) {
    const auto button = GetContent().Add<StyledButton>(
        UiStyle::ChoiceButtonColor, UiStyle::ChoiceButtonPressedColor, UiStyle::ChoiceButtonSize, name);
    button->SetTextAndFont(textKey, UiStyle::CaptionFont);
    button->SetLabelColor(UiStyle::TextColor);
    OnClick(*button, std::move(action));
    choices_.push_back(button);
}

}  // namespace game

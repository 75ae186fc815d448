/*
 * Keeps shared look values as compile-time constants, next to the static factories that turn them
 * into buttons and panels. Several constants are defined from others, so changing a base such as
 * BlueButtonColor, CardSize or PressTint changes those too, while equal numbers written out twice
 * stay independent. An initialiser of a static member sees only names declared above it, so a
 * derived constant has to stay below its source.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// The game's look: colours, sizes, fonts, and factories for the standard buttons and panels.
/// Buying, confirming and going on are green; every other button is blue. Captions shrink to fit.
struct UiStyle {
    UiStyle() = delete;

    // A _region or _font literal yields a const char* at compile time, so these constants convert
    // implicitly to std::string_view or std::string when passed on.
    static constexpr const char* PanelRegion = "panel"_region;
    // CreatePanel gives this to each panel, so two borders take 24 in either direction. Lower
    // shapes need their own NinePatchPanel with a thinner border, as RankPanel's track, 20 high,
    // has with 10.
    static constexpr int PanelBorder = 12;

    static constexpr const char* TitleFont = "title"_font;
    static constexpr const char* RowLabelFont = TitleFont;
    static constexpr const char* LabelFont = "label"_font;
    static constexpr const char* CaptionFont = "caption"_font;
    static constexpr const char* ValueFont = "value"_font;

    static constexpr const char* CoinIcon = "icon_coin"_region;
    static constexpr const char* GemIcon = "icon_gem"_region;
    /// The gem is drawn large; this scale gives it the size of the coin.
    static constexpr float GemIconScale = 0.5f;

    // Opaque in itself: AddShade gets the translucency from the panel's opacity. The waiting dots
    // and the calendar frame share this colour.
    static constexpr Color Shade{0, 0, 0};
    // The pressed look of white buttons: 211 of 255 leaves about 83 % of the brightness.
    static constexpr Color PressTint{211, 211, 211};
    static constexpr Color TextColor{80, 72, 70};
    // Serves in both roles: at rest on car-select and label buttons, pressed on card buttons. A
    // change here shifts both.
    static constexpr Color MutedColor{179, 172, 178};
    // Also the colour of the empty track in RankPanel, so it has to stand apart from that panel's
    // white bar and purple fill.
    static constexpr Color ScreenBackgroundColor{70, 48, 66};
    static constexpr Color LoadingBackgroundColor = ScreenBackgroundColor;

    // Standard buttons and panels.
    static constexpr Color BlueButtonColor{49, 162, 242};
    static constexpr Color BlueButtonPressedColor{0, 87, 132};
    // GreenButtonSize and PopupButtonSize hold the same numbers but are not tied to this one, so
    // buttons meant to match need all of them changed together.
    static constexpr Vector2 BlueButtonSize{285, 80};
    static constexpr Color GreenButtonColor{0, 184, 0};
    static constexpr Color GreenButtonPressedColor{0, 145, 0};
    static constexpr Vector2 GreenButtonSize{285, 80};
    static constexpr Color TabButtonColor = BlueButtonColor;
    static constexpr Color TabButtonPressedColor = BlueButtonPressedColor;
    // Tied to CornerButtonPosition: the height less the 34 above the screen's edge leaves 100,
    // which must hold the 96-high icon square at the foot.
    static constexpr Vector2 TabButtonSize{96, 134};
    /// A tab hangs from the top edge of the screen.
    static constexpr Vector2 CornerButtonPosition{30, -34};
    static constexpr Vector2 LargePanelSize{720, 400};
    static constexpr Color LargePanelColor = Color::White;
    static constexpr float PopupInset = 11;

    // Balances.
    static constexpr Color CurrencyButtonColor = Color::White;
    static constexpr Color CurrencyButtonPressedColor = PressTint;
    static constexpr Vector2 CurrencyButtonSize{285, 72};
    static constexpr Color WalletButtonColor = Color::White;
    static constexpr Color WalletButtonPressedColor = PressTint;
    static constexpr Vector2 WalletButtonSize{285, 72};

    // Cards.
    static constexpr Vector2 CardSize{300, 400};
    static constexpr Color CardColor = Color::White;
    static constexpr Color CardButtonColor = Color::White;
    static constexpr Color CardButtonPressedColor = MutedColor;
    static constexpr float CardTextGap = 12;
    // Dialog frames and item buttons take the card's size, so a new CardSize resizes them as well.
    static constexpr Vector2 DialogFrameSize = CardSize;
    static constexpr Color DialogFrameColor = Color::White;
    static constexpr float DialogFrameHeaderY = 26;
    static constexpr Vector2 ItemButtonSize = CardSize;
    static constexpr Color ItemButtonColor = Color::White;
    static constexpr Vector2 CarSelectPanelSize{200, 110};
    // Reversed against CardButtonColor: muted at rest and white when pressed. The label buttons
    // work the same way.
    static constexpr Color CarSelectButtonColor = MutedColor;
    static constexpr Color CarSelectButtonPressedColor = Color::White;
    static constexpr Vector2 ItemCardSize{240, 320};
    static constexpr Vector2 ItemCardBarSize{230, 32};
    static constexpr Color ItemCardBarColor{194, 196, 197};
    static constexpr Color SideCardBodyTint{214, 123, 34};
    static constexpr Color SideCardPlateTint{203, 109, 29};

    // Options.
    static constexpr Color LabelButtonColor = MutedColor;
    static constexpr Color LabelButtonPressedColor = Color::White;
    /// Covers the chosen one of a set of option buttons.
    static constexpr Color LabelButtonTextColor = Color::White;
    static constexpr Vector2 IconCaptionButtonSize{254, 212};
    static constexpr Vector2 OptionButtonSize{316, 84};
    static constexpr Color OptionRowColor = MutedColor;
    // Equal to OptionButtonSize by its numbers only; both need the same change if rows and buttons
    // are to match.
    static constexpr Vector2 OptionRowSize{316, 84};
    static constexpr Color ChoiceButtonColor = Color::White;
    static constexpr Color ChoiceButtonPressedColor{105, 113, 117};
    static constexpr Vector2 ChoiceButtonSize{256, 72};
    static constexpr Vector2 ValueButtonSize{352, 96};

    // Rows and lists.
    static constexpr Vector2 RowButtonSize{690, 96};
    static constexpr Color RowButtonColor = Color::White;
    // A lighter press than PressTint: 220 of 255 is about 86 %.
    static constexpr Color RowButtonPressedColor{220, 220, 220};
    static constexpr Color PlainRowColor = Color::White;
    static constexpr Color PlainRowPressedColor = RowButtonPressedColor;
    // Coloured rows borrow the buttons' pairs, so recolouring a button recolours its rows.
    static constexpr Color BlueRowColor = BlueButtonColor;
    static constexpr Color BlueRowPressedColor = BlueButtonPressedColor;
    static constexpr Color GreenRowColor = GreenButtonColor;
    static constexpr Color GreenRowPressedColor = GreenButtonPressedColor;
    static constexpr float ListMargin = 20;
    static constexpr float ListRightMargin = 30;

    // Status widgets and the calendar.
    static constexpr Color SocialButtonColor{110, 140, 205};
    // Goes with SocialButtonColor to the Icon style of SocialStatusPanel; its other styles show a
    // picture instead.
    static constexpr Color SocialButtonPressedColor{64, 84, 140};
    static constexpr Vector2 StatusButtonSize{96, 96};
    // RankPanel centres a track of 225 x 20 at y = 44 in this bar, which leaves 30 on either side
    // and 14 below. Shrinking the bar eats into those margins first.
    static constexpr Vector2 RankBarSize{285, 68};
    static constexpr Color RankBarColor = Color::White;
    static constexpr Color CalendarColor = Color::White;
    static constexpr Vector2 CalendarDaySize{164, 136};
    static constexpr Color CalendarFrameColor = Shade;
    // Claimed and current days follow the green and the blue button.
    static constexpr Color CalendarClaimedColor = GreenButtonColor;
    static constexpr Color CalendarCurrentColor = BlueButtonColor;

    // Single screens and popups.
    static constexpr Vector2 InfoPanelSize{720, 400};
    static constexpr Color InfoPanelColor = Color::White;
    static constexpr Color ScreenBarButtonColor = Color::White;
    // The same as at rest, so a press does not change the colour.
    static constexpr Color ScreenBarButtonPressedColor = Color::White;
    static constexpr Vector2 ScreenBarButtonSize{96, 96};
    static constexpr Color GoalPanelColor = Color::White;
    static constexpr Vector2 GoalPanelSize{584, 96};
    static constexpr Vector2 GoalButtonSize{256, 96};
    static constexpr Vector2 LevelBadgeButtonSize{80, 80};
    static constexpr Vector2 MenuBarButtonSize{296, 96};
    static constexpr Vector2 MenuEdgeButtonSize{96, 96};
    static constexpr float MenuEdgeMargin = 14;
    static constexpr Color MenuSocialButtonColor = Color::White;
    static constexpr Color MenuSocialButtonPressedColor = PressTint;
    static constexpr Vector2 InventoryButtonSize{285, 72};
    static constexpr Color SlotColor{180, 178, 178};
    static constexpr int SlotCount = 3;
    static constexpr Color PopupButtonColor = Color::White;
    // Shared with the choice buttons; at 105, 113, 117 it is a far darker press than PressTint.
    static constexpr Color PopupButtonPressedColor = ChoiceButtonPressedColor;
    static constexpr Vector2 PopupButtonSize{285, 80};

    using ButtonPtr = std::shared_ptr<TextButton>;
    using PanelPtr = std::shared_ptr<NinePatchPanel>;

    // The caller adds the result to its tree. `text` is a translation key.
    static ButtonPtr CreateButton(Color normal, Color pressed, float width, float height,
                                  std::string name = {});
    static ButtonPtr CreateGreenButton(std::string name = {});
    static ButtonPtr CreateBlueButton(std::string name = {});
    // The font comes before the name, so naming the button means spelling out the font as well.
    static ButtonPtr CreateGreenTextButton(std::string_view text, std::string_view font = TitleFont,
                                           std::string name = {});
    static ButtonPtr CreateBlueTextButton(std::string_view text, std::string_view font = TitleFont,
                                          std::string name = {});
    // The font has no default in the sized forms, because width and height follow it and have
    // none.
    static ButtonPtr CreateGreenTextButtonSized(std::string_view text, std::string_view font, float width,
                                                float height, std::string name = {});
    static ButtonPtr CreateBlueTextButtonSized(std::string_view text, std::string_view font, float width,
                                               float height, std::string name = {});
    /// The tab with the pause icon, at CornerButtonPosition; named "Pause".
    static ButtonPtr CreateCornerTabButton();
    /// The tab with the back icon, not placed; named "Back".
    static ButtonPtr CreateTabButton();
    /// A small blue square with a plus.
    static ButtonPtr CreateIconButton();

    static PanelPtr CreatePanel(float width, float height, Color color, std::string name = {});
    static PanelPtr CreatePanel(Vector2 size, Color color, std::string name = {});
    // Returns just the panel; the caption is its child and has to be reached through it.
    static PanelPtr CreateLabelPanel(float width, float height, Color color, std::string_view text,
                                     std::string_view font, std::string name = {});
    // Size and colour are fixed by LargePanelSize and LargePanelColor; anything else goes through
    // CreatePanel.
    static PanelPtr CreateLargePanel(std::string name = {});
    /// The dark strip behind banners.
    static std::shared_ptr<ImageElement> CreateImage();
};

}  // namespace game

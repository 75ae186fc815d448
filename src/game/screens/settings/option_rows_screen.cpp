/*
 * Lays out the steering schemes above a two by two block of options, all of them views of the
 * shared settings. A click writes to the settings and calls OnChanged, which redraws the page and
 * saves. The controls keep no values of their own: Refresh reads everything back, also each time
 * the page is shown. It relies on the constructor having filled schemes_, rows_ and sensitivity_.
 */
#include "game/screens/settings/option_rows_screen.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/settings.hpp"
#include "game/entities/controls/accelerometer_sensor.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/buttons/icon_caption_button.hpp"
#include "game/ui/buttons/icon_image_button.hpp"
#include "game/ui/buttons/styled_button.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kSensitivitySteps = 10;
constexpr int kPercent = 100;
// Units.
constexpr float kSchemeGap = 24;
constexpr Vector2 kRowGap{16, 12};
constexpr float kSectionGap = 36;
constexpr float kCaptionY = 24;
constexpr float kValueY = 54;
constexpr float kTextMargin = 12;

Settings& GetSettings() {
    // A reference to the live settings, so the click handlers change them in place and need not
    // write a copy back.
    return GameManager::Instance->GetSettings();
}

/// The scheme a level will use: a level shows the wheel where tilting was chosen but there is no sensor.
ControlScheme GetShownScheme() {
    const ControlScheme chosen = GetSettings().controlScheme;
    // Only the shown scheme differs. The stored choice stays Tilt, so it applies again where there
    // is a sensor.
    return chosen == ControlScheme::Tilt && !AccelerometerSensor::IsSupported() ? ControlScheme::Wheel
                                                                                : chosen;
}

/// Writes a small caption on a row, and returns the label for the value beneath it.
std::shared_ptr<FittedLabel> AddCaptionedValue(UiElement& row, const char* captionKey, float width) {
    const float centre = row.GetWidth() / 2;
    AddLabel(row, captionKey, Centred(centre, kCaptionY), {UiStyle::CaptionFont, UiStyle::TextColor, width});
    return AddLabel(row, "", Centred(centre, kValueY),
                    {UiStyle::LabelFont, UiStyle::ScreenBackgroundColor, width});
}

}  // namespace

OptionRowsScreen::OptionRowsScreen() : MenuScreenBase(ScreenNames::kControls, "Controls"_text) {
    const std::vector<UiElementPtr> schemes = AddSchemes();
    // A braced list is evaluated from left to right, so the rows are created in the order in which
    // they are written.
    const std::vector<UiElementPtr> rows = {
        AddRow(
            "Throttle", "Throttle"_text,
            [] {
                return GetSettings().throttleControl == ThrottleControl::Lever ? "Lever"_text : "Pedals"_text;
            },
            [] {
                ThrottleControl& control = GetSettings().throttleControl;
                control =
                    control == ThrottleControl::Lever ? ThrottleControl::Pedals : ThrottleControl::Lever;
            }),
        AddRow(
            "Layout", "Layout"_text,
            [] { return GetSettings().mirroredControls ? "Mirrored"_text : "Standard"_text; },
            [] { GetSettings().mirroredControls = !GetSettings().mirroredControls; }),
        AddRow(
            "WheelRange", "Wheel range"_text,
            [] { return GetSettings().wideWheelRange ? "Wide"_text : "Narrow"_text; },
            [] { GetSettings().wideWheelRange = !GetSettings().wideWheelRange; }),
        AddSensitivity()};

    // The height of both sections together, used to centre them as one block. With scheme buttons
    // 120 high and rows 80 high it is 120 + 36 + 160 + 12 = 328, so the block reaches 164 above
    // and below the centre, and the 36 stays free between the sections.
    const float height =
        UiStyle::IconCaptionButtonSize.y + kSectionGap + 2 * UiStyle::OptionRowSize.y + kRowGap.y;
    const Vector2 centre = GetContentCentre();
    ArrangeRow(schemes, kSchemeGap, TopCentre(centre.x, centre.y - height / 2));
    ArrangeGrid(rows, 2, kRowGap, BottomCentre(centre.x, centre.y + height / 2));
    // The last focus row names the two stepper buttons in place of rows[3], because that panel is
    // only their container and has no click of its own.
    contentGrid_ = {
        {schemes.begin(), schemes.end()}, {rows[0], rows[1]}, {rows[2], steppers_[0], steppers_[1]}};
}

std::vector<UiElementPtr> OptionRowsScreen::AddSchemes() {
    static constexpr struct {
        ControlScheme scheme;
        const char* name;
        const char* icon;
        const char* caption;
    } kSchemes[] = {
        {ControlScheme::Slider, "Slider", "control_slider"_region, "Slider"_text},
        {ControlScheme::Wheel, "Wheel", "control_wheel"_region, "Wheel"_text},
        {ControlScheme::Tilt, "Tilt", "control_tilt"_region, "Tilt"_text},
    };
    for (const auto& entry : kSchemes) {
        const auto button = GetContent().Add<IconCaptionButton>(entry.icon, entry.caption);
        button->SetName(entry.name);
        OnClick(*button, [this, scheme = entry.scheme] {
            GetSettings().controlScheme = scheme;
            OnChanged();
        });
        // Without a sensor, tilting cannot be chosen: the wheel stands in for it in a level.
        if (entry.scheme == ControlScheme::Tilt && !AccelerometerSensor::IsSupported())
            button->SetEnabled(false);
        // Refresh uses the ControlScheme value as the index, so the entries of kSchemes must stand
        // in the order of that enum. A new scheme needs its entry at the matching position.
        schemes_.push_back(button);
    }
    return {schemes_.begin(), schemes_.end()};
}

// `describe` reads the setting and `flip` changes it. Both go to the settings at every call, so a
// row stays right even when the value was changed elsewhere.
UiElementPtr OptionRowsScreen::AddRow(const char* name, const char* captionKey,
                                      std::function<const char*()> describe, std::function<void()> flip) {
    const auto button = GetContent().Add<StyledButton>(UiStyle::OptionRowColor, UiStyle::CardColor,
                                                       UiStyle::OptionRowSize, name);
    // `describe` is stored and not called yet; Refresh calls it to fill in the value.
    rows_.push_back(
        {AddCaptionedValue(*button, captionKey, button->GetWidth() - 2 * kTextMargin), std::move(describe)});
    // The flip must come before OnChanged, which shows and saves whatever the settings hold at
    // that moment.
    OnClick(*button, [this, flip = std::move(flip)] {
        flip();
        OnChanged();
    });
    return button;
}

UiElementPtr OptionRowsScreen::AddSensitivity() {
    const auto panel =
        GetContent().AddChild(UiStyle::CreatePanel(UiStyle::OptionRowSize, UiStyle::OptionRowColor));
    // Minus is made first, so steppers_[0] lowers the value and steppers_[1] raises it; the
    // constructor's focus grid counts on that.
    for (const bool up : {false, true}) {
        const auto button = panel->Add<IconImageButton>(up ? "icon_plus"_region : "icon_minus"_region,
                                                        "round_button"_region, "round_button_pressed"_region,
                                                        up ? "MoreSensitive" : "LessSensitive");
        // Half the height in from each end: on a panel of 300 by 80 the buttons are centred at
        // (40, 40) and (260, 40).
        const float inset = panel->GetHeight() / 2;
        button->SetCentre(up ? panel->GetWidth() - inset : inset, inset);
        OnClick(*button, [this, up] {
            // Counted in whole steps, so that rounding errors never add up.
            const float steps = std::round(GetSettings().GetTiltSensitivity() * kSensitivitySteps);
            // A value between steps is first rounded to one: 0.74 counts as 7 steps, so plus gives
            // 0.8 and minus 0.6.
            GetSettings().SetTiltSensitivity((steps + (up ? 1.0f : -1.0f)) / kSensitivitySteps);
            OnChanged();
        });
        steppers_.emplace_back(button);
    }
    // Leaves a square at each end for the buttons: a panel of 300 by 80 keeps 300 - 160 = 140
    // units for the text.
    sensitivity_ =
        AddCaptionedValue(*panel, "Tilt sensitivity"_text, panel->GetWidth() - 2 * panel->GetHeight());
    return panel;
}

void OptionRowsScreen::OnChanged() {
    Refresh();
    GameManager::Instance->Save("controls changed");
}

void OptionRowsScreen::Refresh() {
    // With Tilt stored but no sensor this marks the wheel, since the tilt button is disabled. A
    // scheme without a button makes at() throw.
    schemes_.at(static_cast<std::size_t>(GetShownScheme()))->SetChecked(true);
    for (const Row& row : rows_) row.value->SetText(row.describe());
    // Rounded and not cut off, so that a product such as 69.99999 reads 70%. The text is set raw
    // because it is built from a number and is no key to translate.
    sensitivity_->SetRawText(FormatText("{0}%", std::lround(GetSettings().GetTiltSensitivity() * kPercent)));
}

}  // namespace game

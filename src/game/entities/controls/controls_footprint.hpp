#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/core/models/settings.hpp"

namespace game {

/// One way of laying out the driving controls that the settings offer: how to steer and how to work the
/// throttle, with the steering at the left or, mirrored, at the right. Tilting shows no steering control,
/// only the buttons; where there is no sensor, the wheel stands in for it.
struct ControlsScheme {
    ControlScheme steering = ControlScheme::Wheel;
    ThrottleControl throttle = ThrottleControl::Lever;
    bool mirrored = false;

    bool operator==(const ControlsScheme&) const = default;
};

/// Every scheme, the default first: the wheel with the lever, not mirrored. A connected controller shows the
/// slider and the lever without the buttons, which is less than one of these shows.
inline constexpr std::array<ControlsScheme, 12> kControlsSchemes = [] {
    std::array<ControlsScheme, 12> schemes{};
    std::size_t next = 0;
    for (const bool mirrored : {false, true})
        for (const ControlScheme steering :
             {ControlScheme::Wheel, ControlScheme::Slider, ControlScheme::Tilt})
            for (const ThrottleControl throttle : {ThrottleControl::Lever, ThrottleControl::Pedals})
                schemes[next++] = {steering, throttle, mirrored};
    return schemes;
}();

/// Where the on-screen driving controls and the bar across the top stand over the level, for each shape of
/// picture that lays them out differently, in units of the level from the view's top left corner. Every
/// picture from 1024 pixels wide up, between 4:3 and 16:9, shows 1024 units across. Pictures wider than 1280
/// pixels lay the controls out as the one of 1280 with their shape: 1920 x 1080, which a window of 2560 x
/// 1080 shows between bars, as 1280 x 720. The figures are those of the controls at the left and the throttle
/// at the right; mirrored, every control stands as far from the other edge.
///
/// The level generator keeps the cars that start a level, and its targets, out of these places, and tests
/// hold the figures to the layout of the controls and of the bar themselves.
struct ControlsFootprint {
    struct Box {
        float left, top, right, bottom;

        /// The same place on the other side of the view.
        constexpr Box Mirrored() const { return {kViewWidth - right, top, kViewWidth - left, bottom}; }
    };

    /// What shows of the driving controls in one scheme.
    struct Controls {
        /// The wheel's picture, which is round, where the wheel steers.
        std::optional<Box> wheel;
        std::vector<Box> boxes;
    };

    static constexpr float kViewWidth = 1024;

    int pictureWidth, pictureHeight;
    float viewHeight;
    /// The wheel's picture, which is round.
    Box wheel;
    /// Above the wheel.
    Box carButton;
    /// Above the car button; shown while there are pickups to ask for.
    Box actionButton;
    Box leverTrack;
    /// At rest, on the neutral notch.
    Box leverKnob;
    /// Across the whole view, with the lives, the pickups and the coins on it.
    Box topBar;
    /// Hangs from above the view's top edge at the bar's left, below the bar.
    Box pauseButton;
    /// The stage's caption, for a few seconds as the stage begins: the first notice below the bar.
    Box caption;
    /// The slider, with its knob in the middle, and the buttons above it.
    Box sliderTrack, sliderKnob, sliderCarButton, sliderActionButton;
    /// The buttons while tilting steers, which stand lower.
    Box tiltCarButton, tiltActionButton;
    /// The pedals and the gear lever between them and the top.
    Box acceleratorPedal, brakePedal, gearLever;

    /// The pictures and buttons that `scheme` shows.
    Controls GetControls(const ControlsScheme& scheme) const {
        Controls controls;
        switch (scheme.steering) {
            case ControlScheme::Wheel:
                controls.wheel = wheel;
                controls.boxes = {carButton, actionButton};
                break;
            case ControlScheme::Slider:
                controls.boxes = {sliderTrack, sliderKnob, sliderCarButton, sliderActionButton};
                break;
            case ControlScheme::Tilt: controls.boxes = {tiltCarButton, tiltActionButton}; break;
        }
        if (scheme.throttle == ThrottleControl::Lever) {
            controls.boxes.insert(controls.boxes.end(), {leverTrack, leverKnob});
        } else {
            controls.boxes.insert(controls.boxes.end(), {acceleratorPedal, brakePedal, gearLever});
        }
        if (scheme.mirrored) {
            if (controls.wheel) controls.wheel = controls.wheel->Mirrored();
            for (Box& box : controls.boxes) box = box.Mirrored();
        }
        return controls;
    }
    /// What is shown all the time along the top of the view.
    std::array<Box, 2> GetTopBoxes() const { return {topBar, pauseButton}; }
};

// clang-format off
inline constexpr std::array<ControlsFootprint, 6> kControlsFootprints = {{
    // picture     view  wheel                       car button                action button
    //                   lever track                        lever knob
    //                   top bar                     pause button              caption
    //                   slider track                slider knob               slider's car button
    //                   slider's action button      tilting's car button      tilting's action button
    //                   accelerator                 brake                     gear lever
    {1024, 768,   768, {40, 383.6f, 240, 583.6f}, {40, 281.6f, 112, 353.6f}, {40, 221.6f, 88, 269.6f},
                       {934.7f, 334.4f, 1000, 587.2f},   {925.7f, 466.6f, 1009, 512.3f},
                       {0, 0, 1024, 64},           {30, -34, 126, 100},      {204.8f, 80, 1024, 140},
                       {40, 549.4f, 263, 593.4f},  {127, 546.9f, 176, 595.9f}, {40, 394.9f, 112, 466.9f},
                       {40, 334.9f, 88, 382.9f},   {40, 474.9f, 112, 546.9f}, {40, 414.9f, 88, 462.9f},
                       {925.8f, 474.9f, 1000, 600.3f}, {804.2f, 515.8f, 913, 600.3f},
                       {925.8f, 321.3f, 1000, 462.1f}},
    {1280, 960,   768, {32, 383.6f, 232, 583.6f}, {32, 281.6f, 104, 353.6f}, {32, 224, 80, 272},
                       {934.7f, 334.4f, 1000, 587.2f},   {925.7f, 466.6f, 1009, 512.3f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112},
                       {32, 481, 255, 525},        {119, 478.5f, 168, 527.5f}, {32, 326.5f, 104, 398.5f},
                       {32, 268.9f, 80, 316.9f},   {32, 406.5f, 104, 478.5f}, {32, 348.9f, 80, 396.9f},
                       {925.8f, 474.9f, 1000, 600.3f}, {804.2f, 515.8f, 913, 600.3f},
                       {925.8f, 321.3f, 1000, 462.1f}},
    {1440, 960,   682, {32, 340.9f, 232, 540.9f}, {32, 238.9f, 104, 310.9f}, {32, 181.3f, 80, 229.3f},
                       {934.7f, 283.1f, 1000, 535.8f},   {925.7f, 415.2f, 1009, 460.9f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112},
                       {32, 457.8f, 255, 501.8f},  {119, 455.3f, 168, 504.3f}, {32, 303.3f, 104, 375.3f},
                       {32, 245.7f, 80, 293.7f},   {32, 383.3f, 104, 455.3f}, {32, 325.7f, 80, 373.7f},
                       {925.8f, 423.5f, 1000, 549}, {804.2f, 464.5f, 913, 549},
                       {925.8f, 269.9f, 1000, 410.7f}},
    {1280, 800,   640, {32, 319.7f, 232, 519.7f}, {32, 217.7f, 104, 289.7f}, {32, 160.1f, 80, 208.1f},
                       {934.7f, 257.6f, 1000, 510.4f},   {925.7f, 389.8f, 1009, 435.5f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112},
                       {32, 446.4f, 255, 490.4f},  {119, 443.9f, 168, 492.9f}, {32, 291.9f, 104, 363.9f},
                       {32, 234.3f, 80, 282.3f},   {32, 371.9f, 104, 443.9f}, {32, 314.3f, 80, 362.3f},
                       {925.8f, 398.1f, 1000, 523.5f}, {804.2f, 439, 913, 523.5f},
                       {925.8f, 244.5f, 1000, 385.3f}},
    {1024, 576,   576, {40, 287.7f, 240, 487.7f}, {40, 195.7f, 112, 267.7f}, {40, 135.7f, 88, 183.7f},
                       {934.7f, 219.2f, 1000, 472},      {925.7f, 351.4f, 1009, 397.1f},
                       {0, 0, 1024, 64},           {30, -34, 126, 100},      {204.8f, 80, 1024, 140},
                       {40, 494, 263, 538},        {127, 491.5f, 176, 540.5f}, {40, 339.5f, 112, 411.5f},
                       {40, 279.5f, 88, 327.5f},   {40, 419.5f, 112, 491.5f}, {40, 359.5f, 88, 407.5f},
                       {925.8f, 359.7f, 1000, 485.1f}, {804.2f, 400.6f, 913, 485.1f},
                       {925.8f, 206.1f, 1000, 346.9f}},
    {1280, 720,   576, {32, 287.7f, 232, 487.7f}, {32, 189.5f, 104, 261.5f}, {32, 131.9f, 80, 179.9f},
                       {934.7f, 219.2f, 1000, 472},      {925.7f, 351.4f, 1009, 397.1f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112},
                       {32, 429.1f, 255, 473.1f},  {119, 426.6f, 168, 475.6f}, {32, 274.6f, 104, 346.6f},
                       {32, 217, 80, 265},         {32, 354.6f, 104, 426.6f}, {32, 297, 80, 345},
                       {925.8f, 359.7f, 1000, 485.1f}, {804.2f, 400.6f, 913, 485.1f},
                       {925.8f, 206.1f, 1000, 346.9f}},
}};
// clang-format on

}  // namespace game

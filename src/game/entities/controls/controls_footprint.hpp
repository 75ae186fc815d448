#pragma once

#include <array>

namespace game {

/// Where the on-screen driving controls and the bar across the top stand over the level, for each shape of
/// picture that lays them out differently: the default controls (the wheel with the lever, not mirrored), in
/// units of the level from the view's top left corner. Every picture from 1024 pixels wide up, between 4:3
/// and 16:9, shows 1024 units across. Pictures wider than 1280 pixels lay the controls out as the one of 1280
/// with their shape: 1920 x 1080, which a window of 2560 x 1080 shows between bars, as 1280 x 720.
///
/// The level generator keeps the cars that start a level, and its targets, out of these places, and tests
/// hold the figures to the layout of the controls and of the bar themselves.
struct ControlsFootprint {
    struct Box {
        float left, top, right, bottom;
    };

    static constexpr float kViewWidth = 1024;

    int pictureWidth, pictureHeight;
    float viewHeight;
    /// The wheel's picture, which is round.
    Box wheel;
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

    /// The driving controls but the wheel, which is round.
    std::array<Box, 4> GetBoxes() const { return {carButton, actionButton, leverTrack, leverKnob}; }
    /// What is shown all the time along the top of the view.
    std::array<Box, 2> GetTopBoxes() const { return {topBar, pauseButton}; }
};

// clang-format off
inline constexpr std::array<ControlsFootprint, 6> kControlsFootprints = {{
    // picture     view  wheel                       car button                action button
    //                   lever track                        lever knob
    //                   top bar                     pause button              caption
    {1024, 768,   768, {40, 383.6f, 240, 583.6f}, {40, 281.6f, 112, 353.6f}, {40, 221.6f, 88, 269.6f},
                       {934.7f, 334.4f, 1000, 587.2f},   {925.7f, 466.6f, 1009, 512.3f},
                       {0, 0, 1024, 64},           {30, -34, 126, 100},      {204.8f, 80, 1024, 140}},
    {1280, 960,   768, {32, 383.6f, 232, 583.6f}, {32, 281.6f, 104, 353.6f}, {32, 224, 80, 272},
                       {934.7f, 334.4f, 1000, 587.2f},   {925.7f, 466.6f, 1009, 512.3f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112}},
    {1440, 960,   682, {32, 340.9f, 232, 540.9f}, {32, 238.9f, 104, 310.9f}, {32, 181.3f, 80, 229.3f},
                       {934.7f, 283.1f, 1000, 535.8f},   {925.7f, 415.2f, 1009, 460.9f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112}},
    {1280, 800,   640, {32, 319.7f, 232, 519.7f}, {32, 217.7f, 104, 289.7f}, {32, 160.1f, 80, 208.1f},
                       {934.7f, 257.6f, 1000, 510.4f},   {925.7f, 389.8f, 1009, 435.5f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112}},
    {1024, 576,   576, {40, 287.7f, 240, 487.7f}, {40, 195.7f, 112, 267.7f}, {40, 135.7f, 88, 183.7f},
                       {934.7f, 219.2f, 1000, 472},      {925.7f, 351.4f, 1009, 397.1f},
                       {0, 0, 1024, 64},           {30, -34, 126, 100},      {204.8f, 80, 1024, 140}},
    {1280, 720,   576, {32, 287.7f, 232, 487.7f}, {32, 189.5f, 104, 261.5f}, {32, 131.9f, 80, 179.9f},
                       {934.7f, 219.2f, 1000, 472},      {925.7f, 351.4f, 1009, 397.1f},
                       {0, 0, 1024, 51.2f},        {24, -27.2f, 100.8f, 80}, {204.8f, 64, 1024, 112}},
}};
// clang-format on

}  // namespace game

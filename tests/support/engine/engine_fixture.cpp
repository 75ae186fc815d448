/*
 * Starts a small engine game on a headless platform and gives tests the means to step it, draw it
 * and fill its content folder. The game sets the screen metrics and services that the engine
 * shares across the process, and Dispose puts them back so that the next test starts clean.
 * Updating and drawing are separate: Step never draws, and Draw runs no update of its own before
 * it captures the picture.
 */
#include "support/engine/engine_fixture.hpp"

#include <fmt/format.h>

#include <memory>

#include "base/frame_disposal.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/content/content_format.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "engine/core/screen_metrics.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace support {

using namespace engine;

namespace {

void SetScreenMetrics(int width, int height) {
    ScreenMetrics::VirtualWidth = ScreenMetrics::PhysicalWidth = ScreenMetrics::ScaledWidth = width;
    ScreenMetrics::VirtualHeight = ScreenMetrics::PhysicalHeight = ScreenMetrics::ScaledHeight = height;
}

}  // namespace

EngineGame::EngineGame() {
    // The metrics and services are set up before the audio manager is added and the game starts.
    SetScreenMetrics(GetGraphicsDevice().GetBackBufferWidth(), GetGraphicsDevice().GetBackBufferHeight());
    EngineServices::Initialize(*this);
    AddComponent<AudioManager>();
    Start();
}

EngineGame::~EngineGame() {
    // Called here because the override of Dispose can still be reached. From the base destructor a
    // virtual call would go to Game's own version.
    Shutdown();
}

void EngineGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepUpdate();
}

void EngineGame::StepFor(TimeSpan duration) {
    // Rounds up to whole steps: 20 ms is longer than one sixtieth of a second, so it takes two
    // updates. A zero duration takes none.
    for (TimeSpan passed; passed < duration; passed += kFixedStep) StepUpdate();
}

void EngineGame::Dispose() {
    // The components go first, while the services are still in place.
    Game::Dispose();
    FrameDisposal::Flush();
    EngineServices::Reset();
    StaticRegistry::CloseOutput();
    SetScreenMetrics(0, 0);
}

EngineFixture::EngineFixture(Point screenSize) : platform(screenSize) {
    logSink_ = AddLogSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings.emplace_back(line);
    });
}

Image EngineFixture::Draw() {
    game.StepDraw();
    return platform.Capture();
}

void EngineFixture::WriteContent(const std::string& path, std::string_view bytes) const {
    bundle.Write("content/" + path, bytes);
}

void EngineFixture::WriteContentImage(const std::string& path, const Image& image) const {
    bundle.WriteImage("content/" + path, image);
}

void EngineFixture::WriteBlockFont(const std::string& name, std::u32string_view extra,
                                   std::optional<engine::FontSet> set) const {
    std::u32string characters(extra);
    for (char32_t character = U' '; character <= U'~'; ++character) characters += character;

    std::string glyphs;
    for (const char32_t character : characters) {
        // A space has no width but the same advance, so each character moves the pen by 8 and
        // "abc" takes 24. No position is given, as the page is a single white block that serves
        // for every glyph.
        glyphs += fmt::format(R"(<char id="{}" width="{}" height="{}" xadvance="{}"/>)",
                              static_cast<int>(character), character == U' ' ? 0 : kGlyphWidth, kLineHeight,
                              kGlyphAdvance);
    }
    const std::string definition = fmt::format(
        R"(<font><common lineHeight="{}"/><pages><page file="{}.png"/></pages><chars>{}</chars></font>)",
        kLineHeight, name, glyphs);

    for (const engine::FontSet folderSet : {engine::FontSet::Default, engine::FontSet::Alternative}) {
        // Without a named set neither folder is skipped.
        if (set && *set != folderSet) continue;
        const std::string folder = folderSet == engine::FontSet::Default ? format::font::kDefaultFolder
                                                                         : format::font::kAlternativeFolder;
        WriteContent(folder + name + format::font::kSuffix, definition);
        WriteContentImage(folder + name + format::kImageSuffix,
                          Image(kGlyphWidth, kLineHeight, Color::White));
    }
}

TextureRegionPtr EngineFixture::MakeRegion(const Image& image) const {
    return std::make_shared<TextureRegion>(std::make_shared<Texture2D>(platform.GetGraphicsDevice(), image));
}

TextureRegionPtr EngineFixture::MakeRegion(int width, int height, Color color) const {
    return MakeRegion(Image(width, height, color));
}

}  // namespace support

#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/language_info.hpp"
#include "framework/game/game.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/pixels.hpp"
#include "support/framework/temporary_bundle.hpp"

namespace support {

/// A game that has the engine's services and the audio manager and nothing else, already started. Its virtual
/// screen is the back buffer. It needs a platform, and uses whichever bundle is in place.
class EngineGame : public framework::Game {
public:
    EngineGame();
    ~EngineGame() override;

    /// Updates of a sixtieth of a second each, without drawing.
    void Step(int frames = 1);
    void StepFor(base::TimeSpan duration);

protected:
    void Dispose() override;
};

/// A running engine on a headless platform, with an empty bundle for the test to fill.
/// Inherit from `EngineTest`, or make one of these as a member where another screen size is wanted.
class EngineFixture {
public:
    /// The glyphs of the font that `WriteBlockFont` writes: white blocks, with one unit of space after each.
    static constexpr int kGlyphWidth = 7;
    static constexpr int kGlyphAdvance = 8;
    static constexpr int kLineHeight = 20;

    explicit EngineFixture(framework::Point screenSize = {320, 180});

    /// Draws a frame and reads it back.
    framework::Image Draw();

    /// Paths are relative to the content root.
    void WriteContent(const std::string& path, std::string_view bytes) const;
    void WriteContentImage(const std::string& path, const framework::Image& image) const;
    /// A font of the printable ASCII characters and the `extra` ones, in both font sets or in the named one.
    void WriteBlockFont(const std::string& name, std::u32string_view extra = {},
                        std::optional<engine::FontSet> set = {}) const;

    /// A region over a texture of its own.
    engine::TextureRegionPtr MakeRegion(const framework::Image& image) const;
    engine::TextureRegionPtr MakeRegion(int width, int height,
                                        framework::Color color = framework::Color::White) const;

    TemporaryBundle bundle;
    HeadlessPlatform platform;
    EngineGame game;

    /// The warnings and errors logged so far, failed diagnostic assertions among them.
    std::vector<std::string> warnings;

private:
    base::Subscription logSink_;
};

class EngineTest : public testing::Test, public EngineFixture {
public:
    using EngineFixture::EngineFixture;
};

}  // namespace support

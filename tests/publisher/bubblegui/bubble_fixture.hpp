#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/subscription.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/bubblegui/gui_resources.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/temporary_bundle.hpp"

namespace bubblegui::testing {

/// A PNG file of any colour type, written by hand so that tests can make the kinds the game's own writer does
/// not: 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA; 8 or 16 bits a channel. `samples` are the channels of each
/// pixel, row by row, in the file's own bit depth.
std::string EncodePng(int width, int height, int colourType, int bitDepth, const std::vector<int>& samples);

/// The texture's pixels, read back through a framebuffer; top row first, as it was uploaded.
Image ReadTexture(GLuint texture, int width, int height);

/// The GL objects of the GUI that exist now, of every kind.
std::vector<int> CountGlObjects();

/// A real GL context, an empty bundle and one GUI's resources, with the theme "Fixture" active once it is
/// written. Log lines are kept.
class BubbleFixture : public ::testing::Test {
protected:
    static constexpr const char* kTheme = "Fixture";

    BubbleFixture();
    ~BubbleFixture() override;

    /// Writes a file of the theme's folder.
    void WriteThemeFile(const std::filesystem::path& path, std::string_view bytes) const;
    void WriteThemeImage(std::string_view name, const Image& image) const;
    /// An XML property list from the body of its root dictionary.
    static std::string PropertyList(std::string_view body);
    int CountLogLines(std::string_view part) const;

    support::HeadlessPlatform platform{{160, 90}};
    support::TemporaryBundle bundle;
    GuiResources resources;
    std::vector<std::string> logLines;

private:
    Subscription logSink_;
};

}  // namespace bubblegui::testing

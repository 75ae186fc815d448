/*
 * Covers how a theme is chosen and how its information, property lists and sounds are found in its
 * bundle. The tests write files into the fixture's bundle, then ask either a fresh ThemeManager or
 * the fixture's own one, and count log lines where a damaged file must be reported. Damaged or
 * wrongly typed data has to fall back to a default or an empty result.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/gl/texture_manager.hpp"
#include "publisher/offers/store/property_list.hpp"

namespace bubblegui {
namespace {

using testing::BubbleFixture;

class Themes : public BubbleFixture {};

TEST_F(Themes, ChoosingAThemeAgainReusesIt) {
    ThemeManager themes;
    EXPECT_FALSE(themes.BundleForActiveTheme());
    EXPECT_FALSE(themes.ActiveThemeHasCapability("audio"));
    themes.SetTheme("A");
    // Compared by address later, so choosing another theme in between must neither rebuild nor
    // move this one.
    Theme* first = themes.GetActiveTheme();
    themes.SetTheme("A");
    EXPECT_EQ(themes.GetThemeCount(), 1);
    themes.SetTheme("B");
    themes.SetTheme("A");
    EXPECT_EQ(themes.GetThemeCount(), 2);
    EXPECT_EQ(themes.GetActiveTheme(), first);
    // An empty name is ignored; it does not clear the choice.
    themes.SetTheme("");
    EXPECT_EQ(themes.GetActiveTheme(), first);
}

TEST_F(Themes, ReadsItsVersionAndCapabilitiesFromItsInformation) {
    // The last two columns are the expected number of version errors and whether "audio" is a
    // capability. A version that is no text raises no error, capabilities that are no array count
    // as none, and the integer 5 inside the array is skipped rather than turned into "5".
    const struct {
        const char* body;
        int errors;
        bool audio;
    } cases[] = {
        {"<key>API version</key><string>1.0</string><key>Capabilities</key><array><string>audio</string>"
         "<integer>5</integer></array>",
         0, true},
        {"<key>API version</key><string>2.0</string>", 1, false},
        {"<key>API version</key><integer>2</integer><key>Capabilities</key><string>audio</string>", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        WriteThemeFile("Info.plist", PropertyList(c.body));
        // A new manager for each case, since a theme that was already chosen is reused and would
        // keep the capabilities of the previous file.
        ThemeManager themes;
        logLines.clear();
        themes.SetTheme(kTheme);
        EXPECT_EQ(CountLogLines("Theme has invalid incorrect number of 2.0 (API Version '2.0')"), c.errors)
            << c.body;
        EXPECT_EQ(themes.ActiveThemeHasCapability("audio"), c.audio) << c.body;
        EXPECT_FALSE(themes.ActiveThemeHasCapability("5"));
    }

    WriteThemeFile("Info.plist", "<plist><dict><key>broken");
    ThemeManager themes;
    themes.SetTheme(kTheme);
    EXPECT_FALSE(themes.ActiveThemeHasCapability("audio"));
    EXPECT_EQ(CountLogLines("is no property list"), 2) << "once for the version, once for the capabilities";
}

TEST_F(Themes, AFolderAddedLaterIsFoundButItsCapabilitiesWereFixed) {
    ThemeManager themes;
    themes.SetTheme(kTheme);
    EXPECT_FALSE(themes.ActiveThemeHasCapability("audio"));
    // The theme was chosen and asked before this file existed. Its folder is still found
    // afterwards, but the capabilities are not read a second time.
    WriteThemeFile("Info.plist",
                   PropertyList("<key>Capabilities</key><array><string>audio</string></array>"));
    EXPECT_TRUE(themes.BundleForActiveTheme());
    EXPECT_FALSE(themes.ActiveThemeHasCapability("audio"));
}

TEST_F(Themes, PropertyListsOfEitherFormAreReadFromTheTabletFolder) {
    WriteThemeFile(
        "data/ipad/offersgui.plist",
        PropertyList("<key>backgroundLayerEnabled</key><true/><key>runtimeTextureReductionEnabled</key>"
                     "<integer>1</integer><key>size</key><real>160.5</real>"));
    WriteThemeFile("data/iphone/bubble.plist", PropertyList("<key>size</key><integer>99</integer>"));
    const auto gui = resources.themes.ReadProperties("offersgui");
    ASSERT_TRUE(gui);
    // The finders return optionals, so a missing key or a value of the wrong type fails these
    // comparisons too.
    EXPECT_EQ(FindBoolean(*gui, "backgroundLayerEnabled"), true);
    EXPECT_EQ(FindNumber(*gui, "size"), 160.5);
    EXPECT_FALSE(resources.themes.ReadProperties("bubble")) << "the phone's folder is never read";

    TextureManager textures;
    textures.ParseProperties(*gui);
    EXPECT_TRUE(textures.IsRuntimeTextureReductionEnabled()) << "an integer stands for a boolean";
    // The setting is true at this point, so a text taken for false would show. The call after it
    // proves that a real boolean can still switch it off.
    textures.ParseProperties({{"runtimeTextureReductionEnabled", "no"}});
    EXPECT_TRUE(textures.IsRuntimeTextureReductionEnabled()) << "a text leaves the setting";
    textures.ParseProperties({{"runtimeTextureReductionEnabled", false}});
    EXPECT_FALSE(textures.IsRuntimeTextureReductionEnabled());

    // The same dictionary in the binary form.
    WriteThemeFile("data/ipad/bubble.plist", offers::EncodePropertyList({{"size", 99}}));
    // The same name found nothing a moment ago, so a failed lookup must not be remembered.
    const auto bubble = resources.themes.ReadProperties("bubble");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(FindInteger(*bubble, "size"), 99);

    WriteThemeFile("data/ipad/broken.plist", "not a list");
    EXPECT_FALSE(resources.themes.ReadProperties("broken"));
    EXPECT_EQ(CountLogLines("broken.plist is no property list"), 1);
    EXPECT_FALSE(resources.themes.ReadProperties("missing"));
}

TEST_F(Themes, SoundsAreFoundByNameAndExtension) {
    bundle.WriteTone(fmt::format("{}.bundle/audio/bubble_pop.wav", kTheme), TimeSpan::FromMilliseconds(50));
    EXPECT_TRUE(resources.themes.FindSound("bubble_pop", "wav"));
    EXPECT_FALSE(resources.themes.FindSound("bubble_pop", "ogg"));
    EXPECT_FALSE(resources.themes.FindSound("", "wav"));
}

}  // namespace
}  // namespace bubblegui

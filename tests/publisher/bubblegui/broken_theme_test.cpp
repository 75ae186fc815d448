#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bubble_scene_fixture.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/game/overlay_stack.hpp"

namespace bubblegui {
namespace {

using testing::BubbleSceneFixture;

/// A theme that went wrong in one way, and what the GUI must make of it.
struct BrokenTheme {
    const char* name;
    std::string info;     // Info.plist; empty: none
    std::string gui;      // data/ipad/offersgui.plist; empty: none
    std::string bubble;   // data/ipad/bubble.plist; empty: none
    float radius;         // of every bubble, points
    const char* logPart;  // a line that must be logged, once per file or picture; null: none
    int logCount;
};

void PrintTo(const BrokenTheme& theme, std::ostream* out) {
    *out << theme.name;
}

std::string Plist(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
           std::string(body) + "\n</dict>\n</plist>\n";
}

const BrokenTheme kBrokenThemes[] = {
    {"WrongTypes",
     Plist("<key>API version</key><integer>7</integer><key>Capabilities</key><string>audio</string>"),
     Plist("<key>backgroundLayerEnabled</key><string>yes</string>"),
     Plist("<key>image</key><integer>5</integer><key>size</key><string>big</string>"
           "<key>speed</key><array/><key>releaseSpeed</key><string>fast</string>"
           "<key>iconScale</key><date>2020-01-01T00:00:00Z</date>"
           "<key>floatingPopMethod</key><string>tap</string>"
           "<key>cornerPulseIconCount</key><string>many</string>"
           "<key>popSplashImage</key><real>3</real><key>cornerHighlightImage</key><dict/>"),
     64, nullptr, 0},
    // Every picture is named, none is there: each is reported once, however often it is drawn.
    {"MissingPictures", Plist("<key>API version</key><string>1.0</string>"), "",
     Plist("<key>image</key><string>bubble_bg.png</string><key>reflection</key><string>bubble_fg.png</string>"
           "<key>popSplashImage</key><string>pop_splash.png</string>"
           "<key>cornerHighlightImage</key><string>bubble_highlight.png</string>"
           "<key>reflectionsEnabled</key><true/><key>size</key><real>160</real>"),
     80, "Failed to create sprite context for image", 5},
    // The information file is read twice: for its version and for its capabilities.
    {"Unreadable", "not a property list", "<plist><array/></plist>", "garbage <<<", 64, "is no property list",
     4},
};

class BrokenThemeTest : public BubbleSceneFixture, public ::testing::WithParamInterface<BrokenTheme> {
protected:
    void StepAndDraw(int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            Step();
            platform.GetOverlays().Draw(GamePlatform::Require().GetGraphicsDevice());
        }
    }
    template <typename Done>
    bool StepAndDrawUntil(Done done, int updates = 600) {
        for (int i = 0; i < updates && !done(); ++i) StepAndDraw();
        return done();
    }
    std::shared_ptr<BubbleNode> InState(const std::string& state) const {
        for (const auto& bubble : Bubbles()) {
            if (StateOf(bubble) == state) return bubble;
        }
        return nullptr;
    }
};

TEST_P(BrokenThemeTest, BubblesStillArriveParkFloatAndPopOnTheDefaults) {
    const BrokenTheme& theme = GetParam();
    if (!theme.info.empty()) WriteThemeFile("Info.plist", theme.info);
    if (!theme.gui.empty()) WriteThemeFile("data/ipad/offersgui.plist", theme.gui);
    if (!theme.bubble.empty()) WriteThemeFile("data/ipad/bubble.plist", theme.bubble);
    AddOffer("a");
    AddOffer("b");
    AddOffer("c");
    auto config = std::make_shared<offers::OfferConfig>();
    config->numberOfOffersAutoReleased = 1;
    config->greyBackground = true;
    Show(config);

    ASSERT_TRUE(StepAndDrawUntil([&] { return InState("floating") && InState("corner"); }));
    for (const auto& bubble : Bubbles()) EXPECT_FLOAT_EQ(bubble->GetRadius(), theme.radius);
    ASSERT_TRUE(StepAndDrawUntil([&] { return !Badges().empty(); }));
    StepAndDraw(10);  // it glints at once

    // The parked bubble is released by a tap, and a tap pops a floating one, which opens its offer.
    auto parked = InState("corner");
    EXPECT_TRUE(Tap(ViewPoint(parked->GetPosition())));
    ASSERT_TRUE(StepAndDrawUntil([&] { return StateOf(parked) == "floating"; }));
    StepAndDraw(30);  // past the time in which a released bubble ignores the others
    EXPECT_TRUE(Tap(ViewPoint(parked->GetPosition())));
    ASSERT_TRUE(StepAndDrawUntil([&] { return !handler.opened.empty(); }, 60));
    StepAndDraw(30);
    if (theme.logPart) {
        EXPECT_EQ(CountLogLines(theme.logPart), theme.logCount);
    }

    // A touch beside the rest dismisses them.
    auto floating = InState("floating");
    ASSERT_TRUE(floating);
    EXPECT_TRUE(Tap(ViewPoint(floating->GetPosition()) + Point2f{floating->GetRadius() + 40, 0}));
    ASSERT_TRUE(StepAndDrawUntil([&] { return !InState("floating"); }, 60));
}

INSTANTIATE_TEST_SUITE_P(Themes, BrokenThemeTest, ::testing::ValuesIn(kBrokenThemes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bubblegui

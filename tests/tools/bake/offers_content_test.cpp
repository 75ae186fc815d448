// The baked bubble theme, reward dialog and local offers, read the way the game reads them.

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <webp/decode.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <regex>

#include "bake/core/image.hpp"
#include "bake/core/source_files.hpp"
#include "base/json.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The tests bake nothing themselves: they read files that must already be in this folder when they
// run.
const fs::path kBundle = BAKE_OUTPUT_DIR;
const fs::path kTheme = kBundle / "default.bundle";

using Plist = std::unique_ptr<void, decltype(&plist_free)>;

// Parsing is judged by the resulting root, not by a return code. The check records a failure and
// carries on, so the caller may still receive a null root; the returned pointer owns the whole
// tree, and nodes taken from it are valid only while it lives.
Plist ReadPlist(const fs::path& file) {
    const std::string text = ReadSource(file);
    plist_t root = nullptr;
    plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &root);
    EXPECT_TRUE(root && plist_get_node_type(root) == PLIST_DICT) << file;
    return {root, plist_free};
}

// The library hands out a fresh copy that the caller must free. For a node that is not a string it
// leaves the pointer as it was, so the null start turns such a node into an empty string, and the
// comparison fails instead of the test crashing.
std::string GetString(plist_t node) {
    char* text = nullptr;
    plist_get_string_val(node, &text);
    std::string copy = text ? text : "";
    std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the library's allocation
    return copy;
}

/// Straight colour and alpha, 0 to 255, at a point given in units.
std::array<int, 4> GetTexel(const Image& image, double x, double y) {
    // Units become texels by multiplying by the density, with the fraction cut off: at a density
    // of 2, x = 14 reads column 28. Nothing checks the range here, so callers must stay inside the
    // picture.
    const int column = static_cast<int>(x * image.GetDensity());
    const int row = static_cast<int>(y * image.GetDensity());
    const std::uint32_t texel = image.GetRow(row)[column];
    const int alpha = static_cast<int>(texel >> 24);
    const auto part = [&](int shift) {
        const int value = static_cast<int>(texel >> shift & 0xFF);
        // The stored colour is already multiplied by its alpha, so it is divided out again: 64
        // stored at alpha 128 gives 64 * 255 / 128 = 127. A clear texel has no colour to recover
        // and would divide by zero, so it reads as black; the cap holds back a value larger than
        // its alpha.
        return alpha ? std::min(255, value * 255 / alpha) : 0;
    };
    return {part(16), part(8), part(0), alpha};
}

// The weights add up to 1, so the result keeps the 0 to 255 scale and white gives 255. Alpha is
// ignored, so callers must check it separately where it matters.
double GetLightness(const std::array<int, 4>& texel) {
    return 0.2126 * texel[0] + 0.7152 * texel[1] + 0.0722 * texel[2];
}

TEST(OffersContent, TheBubbleThemeSaysAllThatItsGuiReads) {
    const Plist info = ReadPlist(kTheme / "Info.plist");
    EXPECT_EQ(GetString(plist_dict_get_item(info.get(), "API version")), "1.0");
    const plist_t capabilities = plist_dict_get_item(info.get(), "Capabilities");
    // This must stop the test, because the next check reads element 0 of the array.
    ASSERT_TRUE(capabilities && plist_array_get_size(capabilities) == 1);
    EXPECT_EQ(GetString(plist_array_get_item(capabilities, 0)), "audio");

    const Plist gui = ReadPlist(kTheme / "data/ipad/offersgui.plist");
    // Starting from 0 makes a missing key fail the check below, since the call then leaves the
    // value alone.
    std::uint8_t layer = 0;
    plist_get_bool_val(plist_dict_get_item(gui.get(), "backgroundLayerEnabled"), &layer);
    EXPECT_TRUE(layer);

    // The theme's list takes the place of the built-in one as a whole, so it must hold every key.
    const std::map<std::string, plist_type> keys = {
        {"image", PLIST_STRING},
        {"reflection", PLIST_STRING},
        {"popSplashImage", PLIST_STRING},
        {"cornerHighlightImage", PLIST_STRING},
        {"reflectionsEnabled", PLIST_BOOLEAN},
        {"size", PLIST_REAL},
        {"speed", PLIST_REAL},
        {"rotationRateZ", PLIST_REAL},
        {"releaseSpeed", PLIST_REAL},
        {"releaseAngle", PLIST_REAL},
        {"iconScale", PLIST_REAL},
        {"cornerPulseIconEnabled", PLIST_BOOLEAN},
        {"cornerPulseIconTimer", PLIST_REAL},
        {"cornerPulseIconCount", PLIST_UINT},
        {"floatingPopMethod", PLIST_UINT},
        {"floatingWobbleXAmplitude", PLIST_REAL},
        {"floatingWobbleXFrequency", PLIST_REAL},
        {"floatingWobbleYAmplitude", PLIST_REAL},
        {"floatingWobbleYFrequency", PLIST_REAL},
        {"collisionToNodeAmplitude", PLIST_REAL},
        {"collisionToNodeFrequency", PLIST_REAL},
        {"floatingSpeedDampen", PLIST_REAL},
        {"floatingAngleChangeEnabled", PLIST_BOOLEAN},
        {"floatingAngleChange", PLIST_REAL},
        {"floatingAngleChangeTime", PLIST_REAL},
    };
    const Plist bubble = ReadPlist(kTheme / "data/ipad/bubble.plist");
    // Equal sizes together with every listed key being found mean that the two sets of keys are
    // the same, so an extra or misspelt key in the theme fails too.
    EXPECT_EQ(plist_dict_get_size(bubble.get()), keys.size());
    for (const auto& [key, type] : keys) {
        const plist_t node = plist_dict_get_item(bubble.get(), key.c_str());
        ASSERT_TRUE(node) << key;
        // The type must match exactly: a whole number written as an integer fails where a real is
        // listed.
        EXPECT_EQ(plist_get_node_type(node), type) << key;
        if (type == PLIST_STRING) {
            // The string values are file names with their extension, relative to the theme's
            // images folder.
            EXPECT_TRUE(fs::exists(kTheme / "images" / GetString(node))) << key;
        }
    }
    double size = 0;
    double releaseSpeed = 0;
    plist_get_real_val(plist_dict_get_item(bubble.get(), "size"), &size);
    plist_get_real_val(plist_dict_get_item(bubble.get(), "releaseSpeed"), &releaseSpeed);
    // Exact comparison of doubles is sound here because both expected values are whole numbers,
    // which a double holds exactly.
    EXPECT_EQ(std::pair(size, releaseSpeed), std::pair(160.0, 1250.0));

    for (const char* sound :
         {"bubble_pop", "bubble_release", "bubble_swipe", "bubble_icon_wobble", "bubble_highlight"})
        EXPECT_TRUE(fs::exists(kTheme / "audio" / (std::string(sound) + ".wav"))) << sound;
}

TEST(OffersContent, TheRimAndGlossOnlyBrightenAndLeaveTheIconClear) {
    const std::pair<const char*, int> pictures[] = {{"bubble_bg", 512},
                                                    {"bubble_fg", 512},
                                                    {"pop_splash", 512},
                                                    {"bubble_highlight", 128},
                                                    {"badge", 128}};
    for (const auto& [name, texels] : pictures) {
        const Image image = ReadPng(kTheme / "images" / (std::string(name) + ".png"));
        EXPECT_EQ(std::pair(image.GetWidth(), image.GetHeight()), std::pair(texels, texels)) << name;
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << name;
    }
    for (const char* name : {"bubble_bg", "bubble_fg"}) {
        const Image image = ReadPng(kTheme / "images" / (std::string(name) + ".png"));
        // Half the side in units serves both as the centre's coordinate and as the radius of the
        // circle that is scanned.
        const double half = image.GetWidth() / image.GetDensity() / 2;
        double dimmest = 255;
        // The picture is sampled along 72 rays from its centre, 5 degrees apart, in steps of one
        // unit. Ending one unit short of the edge keeps every sample inside the picture.
        for (double angle = 0; angle < 360; angle += 5) {
            const double x = std::cos(angle * std::numbers::pi / 180);
            const double y = std::sin(angle * std::numbers::pi / 180);
            for (double r = 0; r < half - 1; r += 1) {
                const auto texel = GetTexel(image, half + x * r, half + y * r);
                // The inner 55 percent of the radius is where the icon shows through, so both
                // layers may have almost no alpha there. With a half side of 128, that covers
                // radii up to 70.
                if (r < half * 0.55) {
                    EXPECT_LE(texel[3], 8) << name << " at " << angle << ", " << r;
                }
                // Fainter texels are left out because their recovered colour is too coarse to
                // judge: at alpha 3, a channel can only come out as 0, 85, 170 or 255.
                if (texel[3] >= 16) dimmest = std::min(dimmest, GetLightness(texel));
            }
        }
        EXPECT_GT(dimmest, 160) << name;
    }
    // White digits are written on the badge's middle.
    const Image badge = ReadPng(kTheme / "images/badge.png");
    // White has a lightness of 255, so a limit of 140 leaves the digits a difference of more than
    // 115.
    EXPECT_LT(GetLightness(GetTexel(badge, 32, 31)), 140);
}

TEST(OffersContent, TheWebViewFrameShowsItsCloseCrossWhereTheButtonIs) {
    const Image frame = ReadPng(kTheme / "images/embeddedwebview_fg.png");
    const double side = frame.GetWidth() / frame.GetDensity();
    ASSERT_GT(side, 2 * 64);  // whole corners of 64 and a middle to stretch
    // The page leaves 28 at each edge, and the middle that is stretched over it is clear.
    EXPECT_EQ(GetTexel(frame, side / 2, 14)[3], 255);
    EXPECT_EQ(GetTexel(frame, 14, side / 2)[3], 255);
    EXPECT_EQ(GetTexel(frame, side / 2, side - 14)[3], 255);
    // This point is past the border but still within the 64 unit corner, which shows that the
    // corner piece itself does not cover the page.
    EXPECT_EQ(GetTexel(frame, 40, 40)[3], 0);
    EXPECT_EQ(GetTexel(frame, side / 2, side / 2)[3], 0);
    // The 30 x 30 button whose left edge is 48 from the right: a white cross on a coloured disc.
    const auto middle = GetTexel(frame, side - 33, 15);
    EXPECT_GT(GetLightness(middle), 230);
    // Eight units straight below the middle is still within the button's half height of 15 but
    // must be clear of the cross's arms, so the disc's own colour is read.
    const auto disc = GetTexel(frame, side - 33, 23);
    EXPECT_EQ(disc[3], 255);
    EXPECT_LT(GetLightness(disc), 150);
}

/// The alpha of each texel of an offer's picture, PNG or WebP; empty when there is no such picture.
struct Coverage {
    int width = 0;
    int height = 0;
    // Texels are stored row by row from the top, without padding.
    std::vector<std::uint8_t> alpha;
    bool isWebP = false;

    // The cast comes before the multiplication so that the index is worked out in the wider type.
    // In a picture 256 wide, the texel (1, 1) is element 257. The point must lie inside the
    // picture.
    int At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// The stem has no extension. A PNG wins when both kinds exist, and when neither does, the result
// stays empty, which the caller takes as the end of an offer's pictures.
Coverage ReadCoverage(const fs::path& stem) {
    Coverage coverage;
    if (fs::exists(stem.string() + ".png")) {
        const Image image = ReadPng(stem.string() + ".png");
        coverage.width = image.GetWidth();
        coverage.height = image.GetHeight();
        for (int y = 0; y < coverage.height; ++y) {
            for (int x = 0; x < coverage.width; ++x)
                coverage.alpha.push_back(static_cast<std::uint8_t>(image.GetAlpha(x, y)));
        }
    } else if (fs::exists(stem.string() + ".webp")) {
        const std::string bytes = ReadSource(stem.string() + ".webp");
        // The decoder returns a buffer that has to be released with WebPFree, or null on failure.
        // It also fills in the width and height used by the loop below.
        const std::unique_ptr<std::uint8_t, void (*)(void*)> rgba(
            WebPDecodeRGBA(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &coverage.width,
                           &coverage.height),
            WebPFree);
        EXPECT_TRUE(rgba) << stem;
        // The pointer is tested in the loop's condition because a failed decode is only recorded
        // above and does not stop the function. Each texel takes four bytes, with alpha the last
        // of them.
        for (int i = 0; rgba && i < coverage.width * coverage.height; ++i)
            coverage.alpha.push_back(rgba.get()[static_cast<std::ptrdiff_t>(i) * 4 + 3]);
        coverage.isWebP = true;
    }
    return coverage;
}

TEST(OffersContent, OfferPicturesAreRoundWithClearCornersAndOneIsWebP) {
    int webp = 0;
    for (const std::string offer : {"night_pack", "ghost_races", "garage_tour"}) {
        int count = 0;
        // Pictures are numbered from 1 without gaps. The count rises only after a full pass, so
        // leaving the loop early keeps the number found: with _1 and _2 present and _3 absent it
        // is 2.
        for (int n = 1; n <= 3; ++n, ++count) {
            const std::string name = offer + "_" + std::to_string(n);
            const Coverage picture = ReadCoverage(kBundle / "server/offers/images" / name);
            if (picture.alpha.empty()) break;
            webp += picture.isWebP;
            const int side = picture.width;
            EXPECT_TRUE(side == picture.height && (side == 256 || side == 512)) << name;
            // The corner samples lie one texel in from the edges, and the middle must be fully
            // opaque.
            EXPECT_EQ((std::array{picture.At(1, 1), picture.At(side - 2, 1), picture.At(side - 2, side - 2),
                                  picture.At(side / 2, side / 2)}),
                      (std::array{0, 0, 0, 255}))
                << name;
        }
        EXPECT_GE(count, 1) << offer;
    }
    // The WebP count runs across all the offers together, so it does not matter which of them has
    // the picture.
    EXPECT_GE(webp, 1);
}

TEST(OffersContent, TheInterstitialIsOneStillPageWithBothLinks) {
    const fs::path folder = kBundle / "server/offers/interstitial";
    const std::string page = ReadSource(folder / "index.html");
    for (const char* link : {"href=\"offers:activate\"", "href=\"offers:close\""})
        EXPECT_NE(page.find(link), std::string::npos) << link;
    // This is a plain search of the whole page, so the word "direction" fails even within a longer
    // property name or in visible text.
    for (const char* unsupported : {"<script", "text-shadow", "direction"})
        EXPECT_EQ(page.find(unsupported), std::string::npos) << unsupported;
    const std::regex source("src=\"([^\"]+)\"");
    int pictures = 0;
    // Each match's first group is the path between the quotes, taken relative to the page's
    // folder. A source that is not a file there fails.
    for (auto match = std::sregex_iterator(page.begin(), page.end(), source); match != std::sregex_iterator();
         ++match, ++pictures) {
        EXPECT_TRUE(fs::exists(folder / (*match)[1].str())) << (*match)[1];
    }
    EXPECT_GE(pictures, 1);
}

TEST(OffersContent, TheRewardDialogHasItsButtonAndTextsInEveryLanguage) {
    const fs::path bundle = kBundle / "incentives.bundle";
    EXPECT_EQ(ReadPng(bundle / "images/close.png").GetAlpha(0, 0), 0);
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(bundle / "strings")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto table = base::ParseJson(ReadSource(entry.path()));
        // Stopping here protects the lookups below, which need an object.
        ASSERT_TRUE(table && table->is_object());
        // Presence is tested first because looking up an absent key in a constant table is not
        // allowed.
        for (const char* key : {"Error-Dialog-Title", "Error-Dialog-Message", "Close"})
            EXPECT_TRUE(table->contains(key) && (*table)[key].is_string() && !(*table)[key].empty()) << key;
        ++languages;
    }
    // Every entry in the folder is counted, so a stray file there changes the total as well as a
    // missing language does.
    EXPECT_EQ(languages, 14);
}

}  // namespace
}  // namespace bake

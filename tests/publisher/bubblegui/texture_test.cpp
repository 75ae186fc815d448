/*
 * Uploads pictures and text as GL textures and reads the pixels back, so decoding, premultiplying,
 * 16-bit packing and row alignment are checked by their result. Theme files are written into the
 * fixture's bundle first and then looked up by name through the active theme's folder. Failures
 * come in two forms that callers must tell apart: no texture object, or a ready one without an
 * image.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/gl/texture.hpp"
#include "support/framework/pixels.hpp"

namespace bubblegui {
namespace {

using support::IsNear;
using testing::BubbleFixture;

class Textures : public BubbleFixture {
protected:
    /// The picture as the GL texture holds it.
    Image Upload(const Image& image, bool reduce) {
        // The second option limits the size in pixels, and 0 sets no such limit. The texture stays
        // in a local until its pixels have been read back.
        const GlObject texture = Texture::CreateTextureWithImage(image, {reduce, 0});
        EXPECT_TRUE(texture);
        return testing::ReadTexture(texture.Get(), image.width, image.height);
    }
};

TEST_F(Textures, EveryKindOfPictureBecomesPremultipliedRgba) {
    // Three pixels in a row (an odd width) of each kind.
    const struct {
        // The name also serves as the file name. Samples are listed pixel by pixel in the channel
        // order of the PNG colour type, and expected colours are premultiplied: grey 255 with
        // alpha 128 gives 255 * 128 / 255 = 128 in all four channels, and the 16-bit sample 0x8080
        // comes down to 128.
        const char* name;
        int colourType;
        int bitDepth;
        std::vector<int> samples;
        Color expected[3];
    } cases[] = {
        {"grey", 0, 8, {0, 128, 255}, {{0, 0, 0}, {128, 128, 128}, {255, 255, 255}}},
        {"grey and alpha",
         4,
         8,
         {255, 0, 255, 128, 100, 255},
         {{0, 0, 0, 0}, {128, 128, 128, 128}, {100, 100, 100}}},
        {"rgb", 2, 8, {255, 0, 0, 0, 255, 0, 10, 20, 30}, {{255, 0, 0}, {0, 255, 0}, {10, 20, 30}}},
        {"rgba at 16 bits",
         6,
         16,
         {0xffff, 0, 0, 0x8080, 0, 0xffff, 0, 0xffff, 0x1234, 0x5678, 0x9abc, 0},
         {{128, 0, 0, 128}, {0, 255, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        WriteThemeFile(std::string("images/") + c.name + ".png",
                       testing::EncodePng(3, 1, c.colourType, c.bitDepth, c.samples));
        const auto image = Texture::ImageWithName(c.name, *resources.themes.BundleForActiveTheme());
        ASSERT_TRUE(image) << c.name;
        const Image uploaded = Upload(*image, false);
        // A difference of one is allowed for rounding when channels are narrowed and multiplied by
        // alpha.
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(IsNear(uploaded.At(x, 0), c.expected[x], 1)) << c.name << " " << x;
    }
}

TEST_F(Textures, SixteenBitTexturesOfOddWidthKeepTheirRows) {
    // Three pixels of two bytes make a row of six bytes, while GL's default unpack alignment
    // expects rows to start at multiples of four. If packing and alignment disagree, the second
    // row is read shifted.
    Image image(3, 2);
    image.At(0, 0) = {255, 0, 0};
    image.At(2, 0) = {0, 0, 255};
    image.At(0, 1) = {0, 255, 0};
    // Four bits a channel hold multiples of 17 exactly, and 136 is 8 * 17, so the comparisons
    // below need no tolerance.
    image.At(2, 1) = {136, 136, 136, 136};
    const Image uploaded = Upload(image, true);
    EXPECT_TRUE(IsNear(uploaded.At(0, 0), {255, 0, 0}, 0));
    EXPECT_TRUE(IsNear(uploaded.At(2, 0), {0, 0, 255}, 0));
    EXPECT_TRUE(IsNear(uploaded.At(0, 1), {0, 255, 0}, 0))
        << "the second row starts after two bytes of padding at most";
    EXPECT_TRUE(IsNear(uploaded.At(2, 1), {136, 136, 136, 136}, 0));

    // Each channel keeps its upper four bits: AB, CD, EF, 12 become A, C, E, 1. Red lands in the
    // highest bits and the low byte comes first, so the bytes are E1 and AC.
    Image one(1, 1, Color(0xAB, 0xCD, 0xEF, 0x12));
    const auto bytes = Texture::PackPixels(one, true);
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 0xACE1);
}

TEST_F(Textures, PicturesTooLargeForGlOrDamagedMakeAnEmptyTexture) {
    // A width of 5 exceeds the limit of 4, while a width of exactly 4 is still accepted.
    EXPECT_FALSE(Texture::CreateTextureWithImage(Image(5, 3), {false, 4}));
    EXPECT_TRUE(Texture::CreateTextureWithImage(Image(4, 3), {false, 4}));
    EXPECT_FALSE(Texture::CreateTextureWithImage(Image(), {}));

    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // Filled in by hand as a single row, which passes the driver's limit with little memory.
    Image tooWide;
    tooWide.width = limit + 1;
    tooWide.height = 1;
    tooWide.pixels.resize(static_cast<std::size_t>(limit) + 1);
    EXPECT_FALSE(Texture::CreateTextureWithImage(tooWide, {}));

    WriteThemeFile("images/broken.png", "\x89PNG\r\n\x1a\nnot really");
    // A file that is found but cannot be decoded still gives an object, ready and without an
    // image. A missing theme folder or an empty name gives none at all, as the next test shows.
    const auto texture = Texture::FromImageFile("broken", resources.themes.BundleForActiveTheme(), {});
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->IsReady());
    EXPECT_FALSE(texture->HasImage());
    EXPECT_EQ(CountLogLines("Failed to create sprite context for image broken"), 1);
}

TEST_F(Textures, ThemePicturesAreFoundByNameAndType) {
    const Image dot(2, 2, Color::White);
    WriteThemeImage("icon", dot);
    bundle.WriteImage(fmt::format("{}.bundle/images/a.b", kTheme), dot);
    const auto folder = *resources.themes.BundleForActiveTheme();
    EXPECT_TRUE(Texture::ImageWithName("icon", folder));
    EXPECT_TRUE(Texture::ImageWithName("icon.png", folder));
    EXPECT_TRUE(Texture::ImageWithName("a.b.png", folder)) << "only the first two parts count";
    EXPECT_FALSE(Texture::ImageWithName("icon.jpg", folder));
    EXPECT_FALSE(Texture::FromImageFile("icon", std::nullopt, {})) << "no theme folder";
    EXPECT_FALSE(Texture::FromImageFile("", folder, {}));
}

TEST_F(Textures, TextIsDrawnIntoItsBox) {
    const auto texture =
        Texture::FromString("8", {32, 32}, TextAlignment::Centre, 34, Colour4f{1, 1, 1, 1}, std::nullopt, {});
    ASSERT_TRUE(texture && texture->HasImage());
    EXPECT_EQ(texture->GetWidth(), 32);
    const Image pixels = testing::ReadTexture(texture->GetName(), 32, 32);
    int inked = 0;
    for (const Color& pixel : pixels.pixels) inked += pixel.a > 128 ? 1 : 0;
    EXPECT_GT(inked, 20) << "a white digit";
    EXPECT_EQ(pixels.At(0, 0).a, 0) << "on transparency";
    EXPECT_EQ(pixels.At(31, 31).a, 0);

    // The third option is the scale: 32 points at 2 pixels a point make a texture 64 wide.
    const auto sharp = Texture::FromString("8", {32, 32}, TextAlignment::Centre, 34, std::nullopt,
                                           std::nullopt, {false, 0, 2});
    EXPECT_EQ(sharp->GetWidth(), 64) << "two pixels a point";
}

}  // namespace
}  // namespace bubblegui

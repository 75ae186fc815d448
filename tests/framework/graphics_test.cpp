/*
 * Draws small scenes on a headless 96 by 64 device, reads the pixels back and compares them with
 * colours worked out by hand or with a second drawing of the same scene. The fixture owns the
 * platform, and its sprite batch and textures live on that platform's device. A batch gathers
 * sprites between Begin and End and draws them at End, so a texture or effect changed in between
 * counts as it stands at End. Tests of a drawing shortcut switch it on through SetShortcuts, call
 * BeginFrame so that the metrics count one pass, and check both the count and the picture.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/files.hpp"
#include "framework/game/game_window.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/render_target_2d.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/sprite_font.hpp"
#include "framework/math/math_helper.hpp"
#include "support/base/temporary_folder.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/pixels.hpp"

namespace framework {
namespace {

using support::IsNear;

/// Red and lime above blue and white, each a square of this side.
Image MakeQuarters(int side) {
    // Indexed by row and then column, so y / side picks the pair and x / side the colour in it.
    // With a side of 8, texel (12, 3) gives colors[0][1], which is lime.
    const Color colors[2][2] = {{Color::Red, Color::Lime}, {Color::Blue, Color::White}};
    Image image(2 * side, 2 * side);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.At(x, y) = colors[y / side][x / side];
    }
    return image;
}

// Members are built from the top down and destroyed from the bottom up, so the platform must stay
// first: the batch and the textures need its device while they are made and while they are
// released.
class Graphics : public testing::Test {
protected:
    Graphics() { device.Clear(Color::Black); }
    // This body runs before the members are destroyed, so the platform's GL context still exists
    // to be asked. An error raised by the textures' own release comes later and is not caught
    // here.
    ~Graphics() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

    support::HeadlessPlatform platform{{96, 64}};
    GraphicsDevice& device = platform.GetGraphicsDevice();
    SpriteBatch batch{device};
    Texture2D white{device, Image(1, 1, Color::White)};
    Texture2D quarters{device, MakeQuarters(8)};
};

// The diamond is a square of side 30 turned by an eighth, so its tips lie about 21 pixels from
// (48, 32), at x 27 and 69. Half blue has alpha 127, which leaves 255 - 127 = 128 of the red
// beneath it. The picture on top halves that again: at (44, 28) red falls to 64 and blue becomes
// 127 + 64 = 191. Any other order of drawing would give other sums.
TEST_F(Graphics, BlendsOverlappingRotatedTranslucentSpritesInCallOrder) {
    batch.Begin();
    batch.Draw(white, Rectangle{0, 0, 48, 64}, {}, Color::Red);
    batch.Draw(white, Vector2(48, 32), {}, Color::Blue * 0.5f, MathHelper::kPiOver4, {0.5f, 0.5f},
               Vector2(30));
    batch.Draw(quarters, Vector2(48, 32), {}, Color::White * 0.5f, MathHelper::kPiOver2, {8, 8});
    batch.End();

    const Image frame = platform.Capture();
    EXPECT_TRUE(IsNear(frame.At(31, 32), {128, 0, 127})) << "the diamond's tip, over red";
    EXPECT_TRUE(IsNear(frame.At(64, 32), {0, 0, 127})) << "the other tip, over black";
    // Before the turn the square spans 33 to 63 across and 17 to 47 down, which holds this pixel.
    // After it the pixel lies about 25 from the centre, counted across plus down, and the diamond
    // ends at 21.
    EXPECT_EQ(frame.At(35, 19), Color::Red) << "where the square's corner was before it turned";
    EXPECT_TRUE(IsNear(frame.At(52, 28), {127, 0, 64})) << "the red quarter has turned to the top right";
    EXPECT_TRUE(IsNear(frame.At(44, 28), {64, 0, 191})) << "and the blue one to the top left";
    // The red and blue sprites share the white texture and go out in one call; the picture needs
    // the second.
    EXPECT_EQ(device.GetMetrics().drawCalls, 2);
}

TEST_F(Graphics, ASpriteJoinsAnEarlierRunOfItsTextureOnlyPastWhatItDoesNotTouch) {
    // Red from the white pixel, a picture beside it and another further off, then white again: between the
    // pictures, touching the first one's edge, or over it and the red.
    const struct {
        int x;
        int drawCalls;
    } cases[] = {{40, 2}, {24, 3}, {4, 3}};
    DrawingShortcuts shortcuts;
    shortcuts.joinRunsOfATexture = true;
    device.SetShortcuts(shortcuts);
    for (const auto& each : cases) {
        // The expected counts are those of one case, so they have to start over here; otherwise
        // the second case would add to the first.
        device.BeginFrame();
        device.Clear(Color::Black);
        batch.Begin();
        batch.Draw(white, Rectangle{0, 0, 8, 8}, {}, Color::Red);
        batch.Draw(quarters, Rectangle{8, 0, 16, 16});
        batch.Draw(quarters, Rectangle{72, 40, 16, 16});
        batch.Draw(white, Rectangle{each.x, 0, 16, 16});
        batch.End();
        const Image frame = platform.Capture();
        EXPECT_EQ(device.GetMetrics().drawCalls, each.drawCalls) << each.x;
        // Only the sprite at 4, which spans 4 to 20, covers this pixel and the one at x 10. Had it
        // joined the first run there, the picture would have been drawn over it and x 10 would
        // show the picture's red.
        EXPECT_EQ(frame.At(6, 2), each.x == 4 ? Color::White : Color::Red) << each.x;
        EXPECT_EQ(frame.At(10, 2), each.x == 4 ? Color::White : Color::Red) << each.x;
        EXPECT_EQ(frame.At(each.x + 15, 15), Color::White) << each.x;
        EXPECT_EQ(device.GetMetrics().joinedSprites, each.drawCalls == 2 ? 1 : 0) << each.x;
    }
    device.SetShortcuts({});

    // As the device draws, the last sprite waits for its own run.
    device.BeginFrame();
    batch.Begin();
    batch.Draw(white, Rectangle{0, 0, 8, 8}, {}, Color::Red);
    batch.Draw(quarters, Rectangle{8, 0, 16, 16});
    batch.Draw(white, Rectangle{40, 0, 16, 16});
    batch.End();
    EXPECT_EQ(device.GetMetrics().joinedSprites, 0);
}

// The batch itself is still counted, but a sprite that could change no pixel must not cost a draw
// call.
TEST_F(Graphics, ATransparentSpriteIsLeftOut) {
    batch.Begin();
    batch.Draw(white, Rectangle{0, 0, 8, 8}, {}, Color::Transparent);
    batch.End();
    EXPECT_EQ(device.GetMetrics().drawCalls, 0);
    EXPECT_EQ(device.GetMetrics().spriteBatches, 1);
}

TEST_F(Graphics, WhatOpaqueSpritesHideIsLeftOutAndThePictureStaysThatOfCallOrder) {
    Image noise(9, 7);
    for (int i = 0; i < std::ssize(noise.pixels); ++i)
        noise.pixels[i] = Color(i * 37 % 256, i * 101 % 256, i * 53 % 256) * 0.75f;
    const Texture2D translucent(device, noise);
    // Opaque but for a clear border, wider on the right, which filtering blends into the texels beside it.
    Image framed(8, 8, Color::Transparent);
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 6; ++x) framed.At(x, y) = Color::Yellow;
    }
    const Texture2D frame(device, framed);
    // The opaque texels are x 1 to 5 and y 1 to 6. This area is one texel smaller on each side, x
    // 2 to 4 and y 2 to 5, because filtering near the rim mixes in clear texels and the result
    // there is no longer opaque.
    const Rectangle framedOpaque{2, 2, 3, 4};
    const Texture2D red(device, Image(1, 1, Color::Red));
    // Draws the same eight sprites either with a batch each, where no sprite can join or hide
    // another, or all in one batch. The first way gives the picture the second has to match.
    const auto draw = [&](bool batchEach) {
        const auto sprite = [&](auto&&... arguments) {
            if (batchEach) batch.Begin();
            batch.Draw(arguments...);
            if (batchEach) batch.End();
        };
        if (!batchEach) batch.Begin();
        // Beneath: stretched, mirrored by a flip and by a negative scale, and one wholly hidden.
        sprite(translucent, Vector2(90, 60), std::nullopt, Color::White, 0.f, Vector2::Zero,
               Vector2(-9, -7.5f), SpriteEffects::FlipVertically, Rectangle{});
        sprite(translucent, Vector2(2, 30), Rectangle{1, 1, 7, 5}, Color::White, 0.f, Vector2::Zero,
               Vector2(6.5f, 5), SpriteEffects::FlipHorizontally, Rectangle{});
        // Covers 36 to 46 across and 26 to 36 down, wholly inside the opaque sprite drawn next at
        // 30 to 54 and 20 to 44. It is also the one sprite with this texture, so leaving it out
        // saves a whole draw call.
        sprite(red, Vector2(36, 26), std::nullopt, Color::White, 0.f, Vector2::Zero, Vector2(10),
               SpriteEffects::None, Rectangle{});
        // Above: an opaque texture, the opaque middle of a framed one, and what hides nothing: a turned
        // sprite, a translucent tint and a texture with no opaque area named.
        sprite(quarters, Vector2(30, 20), std::nullopt, Color::White, 0.f, Vector2::Zero, Vector2(1.5f),
               SpriteEffects::None, Rectangle{});
        // The flip has to mirror the opaque area too: texels 2 to 5 of 8 become 3 to 6, which on
        // screen is 66.5 to 83. Taken unmirrored it would be 61 to 77.5, and what shows through
        // the clear border would be cut away. The uneven border makes that mistake visible.
        sprite(frame, Vector2(50, 4), std::nullopt, Color::White, 0.f, Vector2::Zero, Vector2(5.5f),
               SpriteEffects::FlipHorizontally, framedOpaque);
        sprite(frame, Vector2(20, 50), std::nullopt, Color::White, 0.f, Vector2::Zero, Vector2(3),
               SpriteEffects::None, Rectangle{});
        sprite(quarters, Vector2(74, 40), std::nullopt, Color::White, 0.3f, Vector2(8, 8), Vector2(1.2f),
               SpriteEffects::None, Rectangle{});
        sprite(quarters, Vector2(6, 4), std::nullopt, Color::White * 0.9f, 0.f, Vector2::Zero, Vector2(1.5f),
               SpriteEffects::None, Rectangle{});
        if (!batchEach) batch.End();
    };

    draw(true);
    const Image expected = platform.Capture();

    // As the device draws: every sprite whole and in turn, the same pixels as a batch each.
    device.BeginFrame();
    device.Clear(Color::Black);
    draw(false);
    // The runs are the two translucent sprites, the red one, the opaque picture, the two framed
    // ones and the last two pictures.
    EXPECT_EQ(device.GetMetrics().drawCalls, 5) << "one for each change of texture";
    EXPECT_EQ(device.GetMetrics().hiddenCuts, 0);
    EXPECT_EQ(device.GetMetrics().joinedSprites, 0);
    EXPECT_TRUE(platform.Capture().pixels == expected.pixels);

    DrawingShortcuts shortcuts;
    shortcuts.cutHiddenParts = true;
    device.SetShortcuts(shortcuts);
    device.BeginFrame();
    device.Clear(Color::Black);
    draw(false);
    const Image frameDrawn = platform.Capture();
    EXPECT_EQ(device.GetMetrics().drawCalls, 4) << "the red sprite's run is left out";
    EXPECT_GT(device.GetMetrics().hiddenCuts, 0);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            // A cut sprite is drawn in pieces whose texture coordinates are worked out anew, so a
            // rounding step of 1 is allowed here, while the uncut drawing above must match
            // exactly.
            ASSERT_TRUE(IsNear(frameDrawn.At(x, y), expected.At(x, y), 1)) << x << ", " << y;
        }
    }

    device.Clear(Color::Black);
    batch.Begin();
    batch.Draw(red, Rectangle{0, 0, 40, 40});
    // At 40 by 40 and opaque, this texture would hide the whole red sprite. It is disposed before
    // End and so draws nothing; if it still counted as a cover, the red would be cut and black
    // would remain.
    Texture2D gone(device, MakeQuarters(20));
    batch.Draw(gone, Vector2::Zero);
    gone.Dispose();
    batch.End();
    EXPECT_EQ(platform.Capture().At(20, 20), Color::Red) << "a disposed texture hides nothing";
    device.SetShortcuts({});
}

TEST_F(Graphics, ATextureKnowsWhetherItIsOpaqueOrTheWhitePixel) {
    EXPECT_TRUE(white.IsWhitePixel());
    EXPECT_FALSE(Texture2D(device, Image(1, 1, Color::Red)).IsWhitePixel());
    EXPECT_FALSE(quarters.IsWhitePixel());

    Image picture = MakeQuarters(2);
    EXPECT_TRUE(Texture2D(device, picture).IsOpaque());
    picture.At(3, 3) = Color::White * 0.5f;
    EXPECT_FALSE(Texture2D(device, picture).IsOpaque());

    Texture2D texture(device, MakeQuarters(2));
    // Opacity has to follow later writes: an opaque patch leaves it as it was, and a single clear
    // texel ends it.
    texture.SetData({0, 0, 1, 1}, std::vector{Color::Blue});
    EXPECT_TRUE(texture.IsOpaque());
    texture.SetData({1, 1, 1, 1}, std::vector{Color::Transparent});
    EXPECT_FALSE(texture.IsOpaque());
    // What is drawn into a target can change its alpha at any time, so it never counts as opaque,
    // whatever it holds.
    EXPECT_FALSE(RenderTarget2D(device, 4, 4).IsOpaque());
}

TEST_F(Graphics, AnUnscaledSpriteCopiesTexelsToPixelsUnderEitherProjection) {
    Image noise(7, 5);
    // Neighbouring texels differ strongly, blue even jumping between 0 and 255, so a sample taken
    // off a texel's centre would blend two of them and miss the tolerance of 1.
    for (int i = 0; i < std::ssize(noise.pixels); ++i)
        noise.pixels[i] = {i * 37 % 256, i * 101 % 256, i % 2 * 255};
    const Texture2D texture(device, noise);
    BasicEffect centred(device);
    centred.SetTextureEnabled(true);
    centred.SetProjection(Matrix::CreateScale(1, -1) * Matrix::CreateOrthographic(96, 64, 0, 1) *
                          Matrix::CreateTranslation(-0.5f, -0.5f));

    batch.Begin();
    batch.Draw(texture, Vector2(3, 9));
    batch.End();
    batch.Begin(nullptr, SamplerState::LinearWrap, &centred);
    // Were the tint applied, green and blue would vanish from this copy and the comparison with
    // the noise would fail.
    batch.Draw(texture, Vector2::Zero, {}, Color::Red);  // the effect has vertex colours off
    centred.SetView(Matrix::CreateTranslation(2, 1));    // and is read at End
    batch.End();

    const Image frame = platform.Capture();
    for (int y = 0; y < noise.height; ++y) {
        for (int x = 0; x < noise.width; ++x) {
            EXPECT_TRUE(IsNear(frame.At(3 + x, 9 + y), noise.At(x, y), 1));
            EXPECT_TRUE(IsNear(frame.At(50 + x, 33 + y), noise.At(x, y), 1));
        }
    }
}

// Each case looks at pixel (4, 4) alone, so its colour tells which quarter of the picture landed
// in the top left corner.
TEST_F(Graphics, FlipsMirrorsTilesAndStretches) {
    const struct {
        const char* name;
        std::optional<Rectangle> source;
        Vector2 origin, scale;
        SpriteEffects effects;
        SamplerState sampler;
        Color topLeft;
    } cases[] = {
        {"flip x", {}, {}, {1, 1}, SpriteEffects::FlipHorizontally, {}, Color::Lime},
        {"flip y", {}, {}, {1, 1}, SpriteEffects::FlipVertically, {}, Color::Blue},
        {"negative scale", {}, {16, 16}, {-1, -1}, {}, {}, Color::White},
        {"part", Rectangle{8, 0, 8, 8}, {}, {3, 3}, {}, {}, Color::Lime},
        {"wrap", Rectangle{-8, 16, 64, 64}, {}, {1, 1}, {}, SamplerState::LinearWrap, Color::Lime},
        {"clamp", Rectangle{-8, 16, 64, 64}, {}, {1, 1}, {}, SamplerState::LinearClamp, Color::Blue},
    };
    for (const auto& c : cases) {
        device.Clear(Color::Black);
        batch.Begin(nullptr, c.sampler);
        batch.Draw(quarters, Vector2::Zero, c.source, Color::White, 0, c.origin, c.scale, c.effects);
        batch.End();
        EXPECT_EQ(platform.Capture().At(4, 4), c.topLeft) << c.name;
    }
}

// Linear filtering reads past an edge as soon as a sample falls less than half a texel from it.
// Such a draw must keep wrapping; any other may be clamped without a change in the picture.
TEST_F(Graphics, AWrappingDrawThatReadsNoTexelPastAnEdgeGoesClampedAndLooksTheSame) {
    // Every texel differs from its neighbours, so that a texel read from the other side would show.
    Image noise(16, 16);
    for (int i = 0; i < std::ssize(noise.pixels); ++i)
        noise.pixels[i] = {i * 37 % 256, i * 101 % 256, i * 53 % 256};
    const Texture2D texture(device, noise);
    const struct {
        const char* name;
        Vector2 position;
        std::optional<Rectangle> source;
        float rotation;
        Vector2 scale;
        bool clamped;
    } cases[] = {
        {"texel for pixel", {10, 10}, {}, 0, {1, 1}, true},
        {"halved", {10.25f, 10}, {}, 0, {0.5f, 0.5f}, true},
        {"edges off the screen", {-10, -10}, {}, 0, {8, 8}, true},
        {"a part inside", {30.3f, 20.7f}, Rectangle{2, 3, 9, 8}, 0.7f, {2.5f, 2.5f}, true},
        {"off the texel centres", {10.25f, 10}, {}, 0, {1, 1}, false},
        {"enlarged to its edge", {10, 10}, {}, 0, {2, 2}, false},
        {"turned", {40, 30}, {}, 0.5f, {1, 1}, false},
        {"tiled", {0, 0}, Rectangle{-5, 7, 60, 40}, 0, {1, 1}, false},
    };
    for (const auto& c : cases) {
        Image frames[2];
        int clampedDraws = 0;
        // The plain pass comes first and the shortcut second, so clampedDraws keeps the count of
        // the second. The flag also serves as the index of the frame. The other shortcut is held
        // off in both passes so that it cannot affect the comparison.
        for (const bool shortcut : {false, true}) {
            device.SetShortcuts({.clampWhereWrapReadsTheSame = shortcut, .unblendedWhereOpaque = false});
            device.BeginFrame();
            device.Clear(Color::Black);
            batch.Begin(nullptr, SamplerState::LinearWrap);
            batch.Draw(texture, c.position, c.source, Color::White, c.rotation, {}, c.scale);
            batch.End();
            frames[shortcut] = platform.Capture();
            clampedDraws = device.GetMetrics().clampedDraws;
        }
        EXPECT_EQ(clampedDraws, c.clamped ? 1 : 0) << c.name;
        EXPECT_TRUE(frames[0].pixels == frames[1].pixels) << c.name;
    }
    device.SetShortcuts({});
}

TEST_F(Graphics, AnOpaqueDrawWithTheDefaultBlendGoesUnblendedAndLooksTheSame) {
    const Texture2D opaque(device, MakeQuarters(4));
    Image holed = MakeQuarters(4);
    holed.At(3, 3) = Color::Transparent;
    const Texture2D translucent(device, holed);
    RenderTarget2D target(device, 8, 8);
    // Fills the target with opaque red, yet its case below expects blending: a target is judged by
    // its kind and not by what it holds at the moment.
    device.SetRenderTarget(&target);
    device.Clear(Color::Red);
    device.SetRenderTarget(nullptr);
    // Begin takes the blend by pointer, and a null one stands for the default blend, the only one
    // here for which going unblended is expected.
    static constexpr BlendState kAdditive{Blend::One, Blend::One};
    const struct {
        const char* name;
        const Texture2D* texture;
        Color tint;
        const BlendState* blend;
        bool unblended;
    } cases[] = {
        {"opaque", &opaque, Color::White, nullptr, true},
        {"tinted opaquely", &opaque, Color(200, 100, 50), nullptr, true},
        {"the white pixel", &white, Color::Blue, nullptr, true},
        {"faded", &opaque, Color::White * 0.99f, nullptr, false},
        {"with a clear texel", &translucent, Color::White, nullptr, false},
        {"drawn into", &target, Color::White, nullptr, false},
        {"added", &opaque, Color::White, &kAdditive, false},
    };
    for (const auto& c : cases) {
        Image frames[2];
        int unblendedDraws = 0;
        for (const bool shortcut : {false, true}) {
            device.SetShortcuts({.clampWhereWrapReadsTheSame = false, .unblendedWhereOpaque = shortcut});
            device.BeginFrame();
            device.Clear(Color(30, 60, 90));
            batch.Begin(c.blend);
            batch.Draw(*c.texture, Vector2(10.5f, 7.25f), {}, c.tint, 0.3f, {}, {3, 3});
            batch.End();
            frames[shortcut] = platform.Capture();
            unblendedDraws = device.GetMetrics().unblendedDraws;
        }
        EXPECT_EQ(unblendedDraws, c.unblended ? 1 : 0) << c.name;
        EXPECT_TRUE(frames[0].pixels == frames[1].pixels) << c.name;
    }
    device.SetShortcuts({});
}

// Two texels go to a unit, so the 32 by 32 image measures 16 by 16. The source is given in units
// as well: from 8 down it means texel rows 16 to 31, the blue and white half, drawn 16 pixels wide
// and 8 high.
TEST_F(Graphics, ADenseTextureIsMeasuredAndDrawnInUnits) {
    Image image = MakeQuarters(16);
    image.density = 2;
    const Texture2D dense(device, image);
    EXPECT_EQ(dense.GetBounds(), (Rectangle{0, 0, 16, 16}));

    batch.Begin();
    batch.Draw(dense, Vector2::Zero, Rectangle{0, 8, 16, 8});
    batch.End();
    const Image frame = platform.Capture();
    EXPECT_EQ(frame.At(7, 7), Color::Blue);
    EXPECT_EQ(frame.At(15, 0), Color::White);
    EXPECT_EQ(frame.At(16, 0), Color::Black);
}

// The blend gives source times destination, plus destination times one minus its alpha. With an
// alpha of 1 the second part drops out and each draw halves the colour, 200 to 100 to 50. If the 0
// given to Clear were kept as alpha, the old colour would be added back, and the first draw would
// brighten the picture.
TEST_F(Graphics, TheBackBufferIsOpaqueToAMultiplyingBlend) {
    static constexpr BlendState kMultiply{Blend::DestinationColor, Blend::InverseDestinationAlpha};
    device.Clear({200, 100, 40, 0});
    batch.Begin(&kMultiply);
    batch.Draw(white, Rectangle{0, 0, 8, 8}, {}, Color::White * 0.5f);
    batch.Draw(white, Rectangle{0, 0, 8, 8}, {}, Color::White * 0.5f);
    batch.End();
    EXPECT_TRUE(IsNear(platform.Capture().At(4, 4), {50, 25, 10}));
}

TEST_F(Graphics, TexturesStartTransparentAndTakeAndGiveTheirData) {
    Texture2D texture(device, 3, 2);
    const std::vector<Color> patch{Color::Red, Color::Blue};
    // The patch covers columns 1 and 2 of row 1, places 4 and 5 in the row by row data; the four
    // before it show that a new texture starts clear.
    texture.SetData({1, 1, 2, 1}, patch);
    EXPECT_EQ(texture.GetData(), (std::vector<Color>{{}, {}, {}, {}, Color::Red, Color::Blue}));

    // Refused are two colours for six texels, a patch reaching column 4 of a texture 3 wide, a
    // side of zero, and a side one over the device's limit.
    EXPECT_THROW(texture.SetData(patch), std::invalid_argument);
    EXPECT_THROW(texture.SetData({2, 1, 2, 1}, patch), std::invalid_argument);
    EXPECT_THROW(Texture2D(device, 0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(device, 4, device.GetMaxTextureSize() + 1), std::invalid_argument);

    batch.Begin();
    batch.Draw(white, Rectangle{0, 0, 8, 8});
    white.Dispose();
    batch.End();
    EXPECT_EQ(platform.Capture().At(4, 4), Color::Black) << "a disposed texture draws nothing";
}

TEST_F(Graphics, AWhitePictureFileKeepsOnlyItsOpacityAndDrawsAsBefore) {
    const support::TemporaryFolder folder;
    Image glyphs(4, 2, Color::Transparent);
    glyphs.At(1, 0) = Color::White;
    glyphs.At(2, 1) = Color::White * 0.5f;
    Image coloured = glyphs;
    // One coloured texel is enough to keep the file from being stored as opacity alone. It sits at
    // row 1, column 3, place 7 of the data read back below.
    coloured.At(3, 1) = Color::Red;
    SavePng(glyphs, folder / "glyphs.png");
    SavePng(coloured, folder / "coloured.png");
    Texture2D white(device, folder / "glyphs.png");
    const Texture2D other(device, folder / "coloured.png");
    EXPECT_TRUE(white.IsWhiteOnly());
    EXPECT_FALSE(other.IsWhiteOnly());
    EXPECT_EQ(white.GetData(), glyphs.pixels);
    // A texture that holds opacity alone has no room for colours, so writing is refused, even with
    // the very pixels it was loaded from.
    EXPECT_THROW(white.SetData(glyphs.pixels), std::logic_error);
    EXPECT_EQ(other.GetData()[7], Color::Red);

    device.Clear(Color::Blue);
    batch.Begin();
    batch.Draw(white, Vector2::Zero, {}, Color::Lime);
    batch.End();
    const Image frame = platform.Capture();
    EXPECT_EQ(frame.At(1, 0), Color::Lime) << "an opaque texel takes the tint";
    EXPECT_TRUE(IsNear(frame.At(2, 1), {0, 128, 127})) << "a half one lets half the blue through";
    EXPECT_EQ(frame.At(0, 0), Color::Blue) << "a clear one shows what lies below";
}

TEST_F(Graphics, ALargeWhitePictureKeepsItsLastRowsOfOpacity) {
    // Large enough that the decoder's buffer, which the opacity reuses, spans many memory pages.
    const support::TemporaryFolder folder;
    Image glyphs(256, 64);
    for (int y = 0; y < glyphs.height; ++y) {
        // Each row is shifted by 3 against the one above, so a row that was lost or moved shows as
        // a wrong value. Alpha stays below 200, and no texel is fully opaque.
        for (int x = 0; x < glyphs.width; ++x) glyphs.At(x, y) = Color::White * ((x + 3 * y) % 200 / 255.0f);
    }
    SavePng(glyphs, folder / "page.png");
    const Texture2D page(device, folder / "page.png");
    ASSERT_TRUE(page.IsWhiteOnly());

    device.Clear(Color::Black);
    batch.Begin();
    // Takes the bottom right corner of the page, since the whole is wider than the screen. The
    // point (63, 47) below is then the page's very last texel.
    batch.Draw(page, Vector2::Zero, Rectangle{glyphs.width - 64, glyphs.height - 48, 64, 48});
    batch.End();
    const Image frame = platform.Capture();
    for (const Point at : {Point{0, 0}, Point{63, 47}, Point{17, 29}, Point{40, 46}}) {
        const int opacity = glyphs.At(glyphs.width - 64 + at.x, glyphs.height - 48 + at.y).a;
        // White at a given opacity over black leaves a grey of that same value, so the opacity can
        // be read from the colour.
        EXPECT_TRUE(IsNear(frame.At(at.x, at.y), Color(opacity, opacity, opacity)))
            << "at " << at.x << "," << at.y;
    }
}

TEST_F(Graphics, ALargeColouredPictureFileReachesTheDeviceWhole) {
    const support::TemporaryFolder folder;
    Image picture(300, 500, Color::Lime);
    // Marks one texel in each of the 500 rows, starting again from the left after 300, so a
    // missing or shifted row changes the data. Alpha 200 also makes the picture translucent.
    for (int y = 0; y < picture.height; ++y) picture.At(y % picture.width, y) = Color(y % 256, 0, 9, 200);
    SavePng(picture, folder / "map.png");
    const Texture2D map(device, folder / "map.png");
    EXPECT_FALSE(map.IsWhiteOnly());
    EXPECT_FALSE(map.IsOpaque());
    // Compared with a fresh decoding of the file and not with the picture above, so that whatever
    // saving and decoding do to the colours is the same on both sides.
    EXPECT_EQ(map.GetData(), DecodeImage(ReadFile(folder / "map.png").value()).value().pixels);
}

TEST_F(Graphics, ARenderTargetIsUprightAndGivesTheViewportBack) {
    RenderTarget2D target(device, 16, 16);
    device.SetRenderTarget(&target);
    batch.Begin();
    batch.Draw(quarters, Vector2::Zero);
    batch.End();
    // The target must be let go before it is drawn as a texture, since GL leaves reading from the
    // surface being drawn to undefined. The viewport has to grow back from 16 by 16 as well, or
    // the sprite at (80, 48) would not land there.
    device.SetRenderTarget(nullptr);
    EXPECT_EQ(target.GetData(), MakeQuarters(8).pixels);

    batch.Begin();
    batch.Draw(target, Vector2(80, 48));
    batch.End();
    EXPECT_EQ(platform.Capture().At(80, 48), Color::Red);
    EXPECT_EQ(platform.Capture().At(95, 63), Color::White);
}

TEST_F(Graphics, DrawsMeshesAndLinesWithAnEffect) {
    BasicEffect effect(device);
    effect.SetProjection(BasicEffect::CreatePixelProjection(96, 64));
    effect.SetVertexColorEnabled(true);
    effect.SetTexture(std::make_shared<Texture2D>(device, MakeQuarters(8)));
    // Texture coordinates run from 1 to 3 over 32 pixels, so the 16 texel picture repeats every 16
    // pixels. In the third drawing, pixel 52 is 12 into the mesh and reads lime; pixel 60 is 20
    // in, past the repeat, and reads red. Both contain what yellow lets through, so the vertex
    // colour leaves them unchanged.
    const std::vector<VertexPositionColorTexture> vertices = {{{0, 0, 0}, Color::Yellow, {1, 1}},
                                                              {{32, 0, 0}, Color::Yellow, {3, 1}},
                                                              {{0, 32, 0}, Color::Yellow, {1, 3}}};
    const std::vector<std::uint32_t> indices = {2, 1, 0};

    effect.Apply();
    device.DrawUserIndexedPrimitives(PrimitiveType::TriangleList, vertices, indices, 1);
    // Changes to the effect reach the device at the next Apply. The half pixel puts the line on
    // the centres of row 50, where it is sure to be drawn.
    effect.SetWorld(Matrix::CreateTranslation(0, 50.5f));
    effect.Apply();
    device.DrawUserPrimitives(PrimitiveType::LineList, vertices, 1);
    effect.SetWorld(Matrix::CreateTranslation(40, 0));
    effect.SetTextureEnabled(true);
    effect.Apply();
    device.DrawUserIndexedPrimitives(PrimitiveType::TriangleList, vertices, indices, 1);

    const Image frame = platform.Capture();
    EXPECT_EQ(frame.At(4, 4), Color::Yellow);
    EXPECT_EQ(frame.At(10, 50), Color::Yellow);
    EXPECT_EQ(frame.At(52, 4), Color::Lime);
    EXPECT_EQ(frame.At(60, 4), Color::Red) << "meshes wrap";
    // Two triangles need six vertices where there are three, and in the call after it index 3
    // points past the last of them.
    EXPECT_THROW(device.DrawUserPrimitives(PrimitiveType::TriangleList, vertices, 2), std::invalid_argument);
    EXPECT_THROW(
        device.DrawUserIndexedPrimitives(PrimitiveType::TriangleList, vertices, std::vector{0, 1, 3}, 1),
        std::invalid_argument);
}

TEST_F(Graphics, ARunLongerThanSixteenBitIndicesIsSplit) {
    batch.Begin();
    // With four corners each, 16,384 sprites use up the 65,536 values of a 16 bit index, so 20,001
    // sprites need two calls. The one visible sprite comes last, in the second call, and would be
    // lost or misplaced if that call's indices did not start over.
    for (int i = 0; i < 20'000; ++i) batch.Draw(white, Vector2(-5, -5));
    batch.Draw(white, Vector2(1, 1));
    batch.End();
    EXPECT_EQ(device.GetMetrics().drawCalls, 2);
    EXPECT_EQ(platform.Capture().At(1, 1), Color::White);
}

TEST_F(Graphics, ASpriteFontLaysOutCharactersNotBytes) {
    Image sheet(SpriteFont::kColumns * 2, SpriteFont::kRows * 3);
    // A cell is 2 by 3 texels, which puts this texel at the top left of column 1, row 2.
    sheet.At(2, 6) = Color::White;  // the corner of 'A'
    const SpriteFont font(std::make_shared<Texture2D>(device, sheet));
    EXPECT_EQ(font.MeasureString("abc\néA"), Vector2(6, 6));

    batch.Begin();
    batch.DrawString(font, "abc\néA", {10, 10}, Color::Red);
    batch.End();
    // In UTF-8 the second line is three bytes but two characters. The 'A' therefore starts one
    // cell in, at 10 + 2, and one line down, at 10 + 3; counted in bytes it would start at 14. The
    // measured width cannot tell, as the first line is 6 wide anyway.
    EXPECT_EQ(platform.Capture().At(12, 13), Color::Red);
}

TEST_F(Graphics, AResizedWindowKeepsThePictureBetweenBlackBars) {
    GameWindow& window = platform.GetWindow();
    // Leaves yellow in the window before it changes shape, so that bars which were not blackened
    // would show it.
    device.Clear(Color::Yellow);
    window.Resize({96, 32});
    device.BeginFrame();
    device.Clear(Color::Blue);
    batch.Begin();
    // Runs far beyond the picture's right edge. At half size it would reach over the bar on that
    // side, so it must be cut off at the picture.
    batch.Draw(white, Rectangle{48, 0, 200, 32}, {}, Color::Red);
    batch.End();

    // Fitting 96 by 64 into a height of 32 halves it to 48 by 32, and the 48 pixels left over are
    // shared as 24 on each side. ToBackBuffer takes fractions of the window: (0.25, 0.5) is window
    // pixel (24, 16), the picture's left edge, halfway down.
    EXPECT_EQ(window.GetPictureArea(), (Rectangle{24, 0, 48, 32}));
    EXPECT_EQ(window.ToBackBuffer({0.25f, 0.5f}), Vector2(0, 32));
    const Image frame = platform.Capture();
    ASSERT_EQ(frame.width, 96);
    EXPECT_TRUE(IsNear(frame.At(90, 5), Color::Red));
    EXPECT_TRUE(IsNear(frame.At(5, 60), Color::Blue));
    Color bar;
    // GL counts rows from the bottom, so row 28 is the fourth from the top, level with the red
    // sprite, and column 90 lies in the right bar, which starts at 72. The call writes four bytes,
    // red to alpha, straight into the Color.
    glReadPixels(90, 28, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &bar);
    EXPECT_EQ(bar, Color::Black);
}

// GL names textures by number, and a new context may hand out the same numbers again. If the
// survivor still deleted its number after its own device had gone, it could take the second
// device's texture with it.
TEST(Texture, OutlivingItsDeviceHarmsNoLaterOne) {
    std::unique_ptr<Texture2D> survivor;
    {
        const support::HeadlessPlatform first;
        survivor = std::make_unique<RenderTarget2D>(first.GetGraphicsDevice(), 1, 1);
    }
    const support::HeadlessPlatform second;
    const Texture2D texture(second.GetGraphicsDevice(), Image(1, 1, Color::Red));
    survivor.reset();
    EXPECT_EQ(texture.GetData().front(), Color::Red);
}

}  // namespace
}  // namespace framework

/*
 * Draws sprites into a small offscreen texture and reads the pixels back, to check pictures,
 * projection, alpha and blending. A typical test makes a sprite from an image, places it with Half
 * and compares colours after Draw; column 4 lies in the left half and column 12 in the right.
 * Sprites of one test share the caches in resources: textures are found by kind, identifier and
 * index, shader programs by identifier, so what one sprite loads decides what a later one with the
 * same key shows. Other tests follow ownership, comparing the number of GL objects before and
 * after sprites and caches let go of theirs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bubble_fixture.hpp"
#include "publisher/bubblegui/gl/gl_state_scope.hpp"
#include "publisher/bubblegui/gl/opengl_extensions.hpp"
#include "publisher/bubblegui/gl/shader_program.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"
#include "publisher/bubblegui/sprite/sprite_array.hpp"
#include "support/framework/pixels.hpp"

namespace bubblegui {
namespace {

using support::IsNear;
using testing::BubbleFixture;

constexpr int kSide = 16;

/// Draws sprites into a texture of 16 x 16 pixels under a projection of the same number of points.
class Sprites : public BubbleFixture {
protected:
    Sprites() {
        glGenTextures(1, &target_);
        glBindTexture(GL_TEXTURE_2D, target_);
        // Reserves the pixels without giving them contents; Draw clears them before it draws.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
        // Back to the default framebuffer, so that the texture is drawn to only where a test binds
        // it again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Sprites() override {
        // Runs before the base fixture is torn down, so whatever that keeps for GL is still there
        // for these calls.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &target_);
    }

    /// The sprites over a transparent field, with the GUI's usual blending.
    Image Draw(std::initializer_list<SpriteRenderer*> sprites, bool projectionChanged = true,
               float width = kSide) {
        const GlStateScope scope;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        scope.DisableAttributeArrays();
        // One point is one pixel at the default width. A width of 32 squeezes the picture to half:
        // a sprite over points 8 to 16 then fills pixels 4 to 8, so pixel 6 is covered and pixel
        // 12 is not.
        const Matrix4 projection = Matrix4::Orthographic(0, width, 0, kSide, -1024, 1024);
        for (SpriteRenderer* sprite : sprites)
            sprite->DrawWithProjection(projection.Data(), projectionChanged);
        return testing::ReadTexture(target_, kSide, kSide);
    }
    /// Covers the left half (from the bottom, as GL reads) when `left`, else the right.
    static Matrix4 Half(bool left) {
        // The sprite's square reaches from -1 to 1, so the scale is half the wanted size and the
        // translation its centre. On the left that is 4 ± 4, or 0 to 8, on the right 12 ± 4, or 8
        // to 16, and vertically 8 ± 8. The matrix is stored by columns, which puts the translation
        // at 12 and 13.
        Matrix4 matrix = Matrix4::Identity();
        matrix.m[0] = kSide / 4.0f;
        matrix.m[5] = kSide / 2.0f;
        matrix.m[12] = left ? kSide / 4.0f : kSide * 0.75f;
        matrix.m[13] = kSide / 2.0f;
        return matrix;
    }

private:
    GLuint target_ = 0;
    GLuint framebuffer_ = 0;
};

TEST_F(Sprites, DrawsThePictureUprightWhereItsMatrixPutsIt) {
    // Row 0 of an image is its top, while row 0 of the pixels read back is the bottom, so red is
    // expected at kSide - 1.
    Image picture(2, 2, Color::Red);
    picture.At(0, 1) = picture.At(1, 1) = Color::Blue;  // the bottom row
    const auto sprite = Sprite::FromImage(resources, {TextureKind::OfferImage, "offer", 0}, picture);
    ASSERT_TRUE(sprite);
    sprite->SetMatrix(Half(true));
    const Image drawn = Draw({sprite.get()});
    EXPECT_EQ(drawn.At(4, kSide - 1), Color::Red) << "the picture's top row at the top (read back bottom-up)";
    EXPECT_EQ(drawn.At(4, 0), Color::Blue);
    EXPECT_EQ(drawn.At(12, 8).a, 0) << "the other half is untouched";

    sprite->SetAlphaMultiplier(0.5f);
    // Half alpha turns opaque red into about (128, 0, 0, 128), and blending with the source alpha
    // halves that again: 255 * 0.5 * 0.5 is about 64. Passing false is enough, as the first draw
    // sent this same projection.
    EXPECT_TRUE(IsNear(Draw({sprite.get()}, false).At(4, kSide - 1), {64, 0, 0, 64}))
        << "the alpha scales all four channels, and blending scales them again";
}

TEST_F(Sprites, SendsItsProjectionAtTheFirstDrawAndThenOnlyWhenItChangedOrIsAskedFor) {
    const auto sprite =
        Sprite::FromImage(resources, {TextureKind::OfferImage, "p", 0}, Image(1, 1, Color::Red));
    sprite->SetMatrix(Half(false));
    EXPECT_TRUE(sprite->NeedsProjectionMatrixUpdate());
    // The caller says that nothing changed, but the sprite's own flag is still set from its
    // creation and makes it send the projection.
    EXPECT_EQ(Draw({sprite.get()}, false).At(12, 8), Color::Red) << "a new sprite sets it all the same";
    EXPECT_FALSE(sprite->NeedsProjectionMatrixUpdate());

    // The wider projection is handed over yet not sent, so the sprite still fills pixels 8 to 16
    // and leaves pixel 6 empty.
    const Image unchanged = Draw({sprite.get()}, false, 2 * kSide);
    EXPECT_EQ(unchanged.At(12, 8), Color::Red) << "told that nothing changed, it keeps the one it sent";
    EXPECT_EQ(unchanged.At(6, 8).a, 0);

    // The flag asks for one sending only; the draw clears it again.
    sprite->SetNeedsProjectionMatrixUpdate(true);
    const Image asked = Draw({sprite.get()}, false, 2 * kSide);
    EXPECT_EQ(asked.At(6, 8), Color::Red);
    EXPECT_EQ(asked.At(12, 8).a, 0);
    EXPECT_FALSE(sprite->NeedsProjectionMatrixUpdate());

    EXPECT_EQ(Draw({sprite.get()}, true).At(12, 8), Color::Red) << "a changed projection is always sent";
}

TEST_F(Sprites, EqualKeysShareATextureAndEqualIdentifiersAProgram) {
    // The cache compares keys, never pictures. Whoever wants a new picture on the screen has to
    // use a new key as well.
    const auto red = Sprite::FromImage(resources, {TextureKind::OfferImage, "1", 0}, Image(1, 1, Color::Red));
    const auto blue =
        Sprite::FromImage(resources, {TextureKind::OfferImage, "1", 0}, Image(1, 1, Color::Blue));
    // Same identifier and index as the offer, but another kind, and the kind is part of the key.
    const auto badge =
        Sprite::FromString(resources, {TextureKind::Text, "1", 0}, "1", {8, 8}, TextAlignment::Centre, 8,
                           Colour4f{1, 1, 1, 1}, Colour4f{0, 1, 0, 1});
    ASSERT_TRUE(red && blue && badge);
    EXPECT_EQ(red->GetTexture(), blue->GetTexture()) << "the first picture made under a key wins";
    EXPECT_NE(red->GetTexture(), badge->GetTexture()) << "an offer and a badge of the same name stay apart";
    EXPECT_EQ(red->GetShaderProgram(), badge->GetShaderProgram());
    // None of the three sprites named a shader, so they all use one default program.
    EXPECT_EQ(resources.programs.GetCount(), 1);

    // Gives a new identifier but no shader source, so the built-in source is compiled again as a
    // second program.
    const Json other = {
        {"identifier", "other"}, {"attributes", {{"Position", 0}}}, {"uniforms", {"Modelview"}}};
    const auto custom = Sprite::FromImage(resources, {TextureKind::OfferImage, "2", 0}, Image(1, 1), &other);
    ASSERT_TRUE(custom && custom->GetShaderProgram()->IsUsable()) << "built-in sources for any identifier";
    EXPECT_NE(custom->GetShaderProgram(), red->GetShaderProgram());

    // The sprite was made with a blue image and draws red, since the texture is the first one's.
    blue->SetMatrix(Half(false));
    EXPECT_EQ(Draw({blue.get()}).At(12, 8), Color::Red);
}

TEST_F(Sprites, AMissingPictureIsReportedOnceAndDrawsNothing) {
    const auto first =
        Sprite::FromImageFile(resources, {TextureKind::ThemeImage, "splash", 0}, "pop_splash.png");
    // The same key fails again, but no second line is logged for it.
    const auto second =
        Sprite::FromImageFile(resources, {TextureKind::ThemeImage, "splash", 0}, "pop_splash.png");
    ASSERT_TRUE(first && second);
    first->SetMatrix(Half(true));
    second->SetMatrix(Half(false));
    const Image drawn = Draw({first.get(), second.get()});
    for (const Color& pixel : drawn.pixels) ASSERT_EQ(pixel.a, 0) << "no black squares";
    EXPECT_EQ(CountLogLines("No theme to take the picture pop_splash.png"), 1);

    // A theme folder that lacks the picture is another case than no theme at all, and has its own
    // message.
    WriteThemeImage("other", Image(1, 1));  // the theme's folder now exists
    const auto third = Sprite::FromImageFile(resources, {TextureKind::ThemeImage, "gone", 0}, "gone");
    ASSERT_TRUE(third);
    EXPECT_EQ(Draw({third.get()}).At(4, 4).a, 0);
    EXPECT_EQ(CountLogLines("Failed to create sprite context for image gone"), 1);

    EXPECT_FALSE(Sprite::FromImageFile(resources, {TextureKind::ThemeImage, "", 0}, "gone"));
    EXPECT_FALSE(Sprite::FromImageFile(resources, {TextureKind::ThemeImage, "gone", 0}, ""));
    // An image without pixels gives no sprite at all, whereas a missing file gives one that draws
    // nothing.
    EXPECT_FALSE(Sprite::FromImage(resources, {TextureKind::OfferImage, "empty", 0}, Image()));
    EXPECT_FALSE(Sprite::FromString(resources, {TextureKind::Text, "blank", 0}, "", {8, 8},
                                    TextAlignment::Left, 8, std::nullopt, std::nullopt));
}

TEST_F(Sprites, CustomBlendingIsTheSpritesOwnAndOtherwiseLeftAlone) {
    const auto sprite =
        Sprite::FromImage(resources, {TextureKind::OfferImage, "g", 0}, Image(1, 1, Color::Lime));
    sprite->SetMatrix(Half(true));
    // A blend function unlike the one Draw uses, so that a change by the sprite would show in the
    // query below.
    glBlendFunc(GL_ONE, GL_ONE);
    const GlStateScope scope;
    sprite->DrawWithProjection(Matrix4::Identity().Data(), true);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_ONE);
    // The sprite leaves its own factor in place after drawing; one drawn later without custom
    // blending would take it over.
    sprite->SetEnableCustomBlending(true);
    sprite->SetBlendFactorSource(GL_DST_COLOR);
    sprite->DrawWithProjection(Matrix4::Identity().Data(), true);
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_DST_COLOR);
}

TEST_F(Sprites, UniformsAreSentOnlyWhenTheyChange) {
    // Both uniforms feed the position, because a linker may drop a uniform that has no effect, and
    // its location with it.
    auto program = ShaderProgram::FromSource(
        "uniform float a; uniform int b; void main() { gl_Position = vec4(a, float(b), 0.0, 1.0); }",
        "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_TRUE(program && program->Link());
    // The order matters: uniforms have locations only in a linked program, and values are sent to
    // the program in use.
    program->AddUniformForKey("a");
    program->AddUniformForKey("b");
    program->Use();
    // The first value after a reset is sent, the second only if it differs enough. A step of
    // 0.0005 is swallowed and one of 0.002 is sent, so the tolerance lies between the two.
    const struct {
        float first;
        float second;
        int sends;
    } floats[] = {{0.5f, 0.5f, 1}, {0.5f, 0.5005f, 1}, {0.5f, 0.502f, 2}};
    for (const auto& c : floats) {
        program->AddUniformForKey("a");  // forgets the value last sent
        const int before = program->GetUniformSends();
        program->SetUniformFloatValue(c.first, "a");
        program->SetUniformFloatValue(c.second, "a");
        EXPECT_EQ(program->GetUniformSends() - before, c.sends) << c.first << " then " << c.second;
    }
    const int before = program->GetUniformSends();
    program->SetUniformIntValue(0, "b");
    EXPECT_EQ(program->GetUniformSends(), before) << "a fresh integer counts as 0";
    program->SetUniformIntValue(3, "b");
    // An unknown key is logged and sends nothing, so of the last three calls only the 3 counts.
    program->SetUniformFloatValue(1, "missing");
    EXPECT_EQ(program->GetUniformSends(), before + 1);
    EXPECT_EQ(CountLogLines("Failed to get shader uniform"), 1);
    // GL puts off deleting a program while it is in use, so it is released before the object goes.
    glUseProgram(0);
}

TEST_F(Sprites, ShaderErrorsAreLoggedAndLeaveAProgramThatDrawsNothing) {
    // A compile error does not make creation fail: the object exists, the error is logged, and
    // Link reports the failure.
    auto broken = ShaderProgram::FromSource("void main() { gl_Position = nonsense; }",
                                            "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->Link());
    EXPECT_FALSE(broken->IsUsable());
    EXPECT_EQ(CountLogLines("vertex shader failed to compile"), 1);
    EXPECT_FALSE(ShaderProgram::FromSource("", "x"));

    // Names shader files that are not there. The sprite is made all the same and draws nothing, so
    // callers need no special case.
    const Json data = {{"identifier", "files"},
                       {"vertexShaderFile", "v"},
                       {"fragmentShaderFile", "f"},
                       {"fileType", "glsl"}};
    const auto sprite =
        Sprite::FromImage(resources, {TextureKind::OfferImage, "o", 0}, Image(1, 1, Color::Red), &data);
    ASSERT_TRUE(sprite);
    sprite->SetMatrix(Half(true));
    EXPECT_EQ(Draw({sprite.get()}).At(4, 4).a, 0) << "no such shader files";
    EXPECT_EQ(CountLogLines("Shader files v and f"), 1);
}

TEST_F(Sprites, AnArrayAttachesAndDetachesOnePictureAtATime) {
    const SpriteArray::Images images = {std::make_shared<Image>(1, 1, Color::Red),
                                        std::make_shared<Image>(1, 1, Color::Blue),
                                        std::make_shared<Image>(1, 1, Color::Lime)};
    // Only the first picture is attached at creation; the others wait until they are asked for by
    // index.
    auto array = SpriteArray::Create(resources, {TextureKind::OfferImage, "A", 0}, images);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetSpriteCount(), 1u);
    EXPECT_EQ(array->SpriteObjectAtIndex(0)->GetAlphaMultiplier(), 1);
    // The pictures have the indices 0 to 2, so this attaches nothing.
    array->AttachSpriteFromImagesWithIndex(3, 1);
    EXPECT_EQ(array->GetSpriteCount(), 1u);
    array->AttachSpriteFromImagesWithIndex(1, 0);
    ASSERT_EQ(array->GetSpriteCount(), 2u);
    // A picture's index in the list is also the index in its texture key, so picture 1 of "A" is
    // cached as A1.
    EXPECT_EQ(resources.textures.TextureForKey({TextureKind::OfferImage, "A", 1}),
              array->SpriteObjectAtIndex(1)->GetTexture());

    array->SetMatrix(Half(true));
    // An alpha set on the array reaches the sprite at index 1, while the array's own getter goes
    // on giving 1. To learn the value in force, ask the sprite.
    array->SetAlphaMultiplier(0.5f);
    EXPECT_EQ(array->GetAlphaMultiplier(), 1);
    EXPECT_EQ(array->SpriteObjectAtIndex(1)->GetAlphaMultiplier(), 0.5f);
    // Both are made opaque, so that the later one hides the earlier completely and the colour
    // tells the order.
    array->SpriteObjectAtIndex(0)->SetAlphaMultiplier(1);
    array->SpriteObjectAtIndex(1)->SetAlphaMultiplier(1);
    EXPECT_EQ(Draw({array.get()}).At(4, 4), Color::Blue) << "drawn in order, the later on top";

    // The blue sprite moves down to index 0, so indices held from before a detach no longer fit.
    array->DetachSpriteAtIndex(0);
    ASSERT_EQ(array->GetSpriteCount(), 1u);
    EXPECT_EQ(Draw({array.get()}).At(4, 4), Color::Blue);
    // Past the end, detaching changes nothing and reading gives null.
    array->DetachSpriteAtIndex(5);
    EXPECT_EQ(array->SpriteObjectAtIndex(4), nullptr);
    EXPECT_EQ(CountLogLines("index out of bounds"), 1);

    // New images do not replace cached textures. The sprite left over still uses A1, and attaching
    // picture 1 finds that same key, so the white image is not used.
    array->UpdateWithImages(
        {std::make_shared<Image>(1, 1, Color::White), std::make_shared<Image>(1, 1, Color::White)});
    array->AttachSpriteFromImagesWithIndex(1, 1);
    EXPECT_EQ(array->SpriteObjectAtIndex(1)->GetTexture(), array->SpriteObjectAtIndex(0)->GetTexture())
        << "the texture cached for A1 is used again";
    array->Shutdown();
    EXPECT_EQ(array->GetSpriteCount(), 0u);
    EXPECT_FALSE(SpriteArray::Create(resources, {TextureKind::OfferImage, "B", 0}, {}));
}

TEST_F(Sprites, EmptyingTheCachesDeletesTheirGlObjects) {
    const std::vector<int> before = testing::CountGlObjects();
    auto sprite = Sprite::FromImage(resources, {TextureKind::OfferImage, "x", 0}, Image(1, 1, Color::Red));
    const GLuint name = sprite->GetTexture()->GetName();
    // This drops only the cache's share; the GL texture lives as long as the sprite holds it.
    resources.textures.RemoveTextureWithKey({TextureKind::OfferImage, "x", 0});
    EXPECT_TRUE(glIsTexture(name)) << "the sprite still holds it";
    // Put back under its key so that emptying the whole cache meets it.
    resources.textures.AddTexture(sprite->GetTexture(), {TextureKind::OfferImage, "x", 0});
    // Unlike removal by key, this deletes the GL texture even though the sprite still holds the
    // texture object. The sprite must bear that and draw nothing.
    resources.textures.RemoveAllTextures();
    resources.programs.RemoveAllPrograms();
    EXPECT_FALSE(glIsTexture(name));
    sprite->SetMatrix(Half(true));
    EXPECT_EQ(Draw({sprite.get()}).At(4, 4).a, 0);
    sprite.reset();
    EXPECT_EQ(testing::CountGlObjects(), before) << "the sprite's own buffers go with it";
}

TEST_F(Sprites, EachHasBuffersOfItsOwnMadeStepByStepAndReleasedAtShutdown) {
    const std::vector<int> before = testing::CountGlObjects();
    const auto made =
        Sprite::FromImage(resources, {TextureKind::OfferImage, "q", 0}, Image(1, 1, Color::Red));
    ASSERT_TRUE(made);
    // GL reports a generated name as a buffer only after it has been bound once, so this shows
    // more than a nonzero name.
    EXPECT_TRUE(glIsBuffer(made->GetVertexBuffer()));
    EXPECT_TRUE(glIsBuffer(made->GetIndexBuffer()));
    EXPECT_NE(made->GetVertexBuffer(), made->GetIndexBuffer());
    // Without the extension the name stays 0, so the test holds on both kinds of platform.
    EXPECT_EQ(made->GetVertexArray() != 0, OpenGLExtensions::IsVertexArrayObjectAvailable());
    // Starts at -1, so that a query that wrote nothing could not pass for 0.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the steps leave nothing bound";

    // A bare sprite draws nothing until its steps have run; the same key reuses the made one's texture.
    Sprite bare(resources);
    bare.SetupShaderWithData(nullptr);
    bare.SetupTextureWithIdFromImageData({TextureKind::OfferImage, "q", 0}, Image(1, 1, Color::Blue));
    EXPECT_EQ(bare.GetTexture(), made->GetTexture());
    bare.SetMatrix(Half(true));
    // Shader, texture and matrix are in place, but there are no buffers yet, so nothing is drawn.
    EXPECT_EQ(Draw({&bare}).At(4, 8).a, 0);
    bare.SetupVertexBuffer();
    bare.SetupIndexBuffer();
    // Comes last because a vertex array object refers to the buffers, which have to exist by then.
    bare.SetupVertexArrayObject();
    EXPECT_NE(bare.GetVertexBuffer(), made->GetVertexBuffer());
    made->SetMatrix(Half(false));
    const Image both = Draw({&bare, made.get()});
    EXPECT_EQ(both.At(4, 8), Color::Red);
    EXPECT_EQ(both.At(12, 8), Color::Red);

    const GLuint buffer = made->GetVertexBuffer();
    // Shutdown deletes this sprite's buffers and sets their names to 0, so a later draw of it does
    // nothing. The texture it shared stays usable for the other sprite.
    made->Shutdown();
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_EQ(made->GetVertexBuffer(), 0u);
    EXPECT_EQ(made->GetVertexArray(), 0u);
    const Image after = Draw({&bare, made.get()});
    EXPECT_EQ(after.At(4, 8), Color::Red) << "the other sprite keeps its own";
    EXPECT_EQ(after.At(12, 8).a, 0);

    bare.DeleteBuffers();
    bare.DeleteVertexArrayObject();
    EXPECT_EQ(Draw({&bare}).At(4, 8).a, 0);
    // The texture and the program belong to the caches and were not there at the first count, so
    // they must go too before the numbers can match.
    resources.textures.RemoveAllTextures();
    resources.programs.RemoveAllPrograms();
    // The buffers are already deleted by hand, so this also shows that Shutdown copes with a
    // sprite that has none left.
    bare.Shutdown();
    EXPECT_EQ(testing::CountGlObjects(), before);
}

}  // namespace
}  // namespace bubblegui

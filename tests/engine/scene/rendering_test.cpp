/*
 * Draws whole scenes and checks the pixels, along with the device's counts of batches, primitives
 * and clears. A test places nodes in a view whose world matches the screen, calls Draw for a
 * picture, and looks for the box that a colour fills, so a shift by one pixel fails. Metrics
 * belong to the last frame and are read after a Draw. Nodes sort by depth and then by their place
 * in the tree, and those that can share a batch do so. The last tests cover the order of views,
 * screen captures, the performance overlay and its frame rate counter.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/content/content_format.hpp"
#include "engine/geometry/mesh_factory.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/nodes/mesh_node.hpp"
#include "engine/scene/nodes/nine_patch_sprite.hpp"
#include "engine/scene/nodes/polygon_node.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/screen_sprite_node.hpp"
#include "engine/scene/nodes/sprite_font_text_node.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/scene/nodes/texture_node.hpp"
#include "engine/scene/performance_overlay.hpp"
#include "engine/scene/scene_view.hpp"
#include "framework/graphics/basic_effect.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_font.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

using support::IsNear;

/// The box around all pixels of a colour, in a part of the picture if one is given.
Rectangle FindArea(const Image& image, Color color, std::optional<Rectangle> within = std::nullopt) {
    const Rectangle area = within.value_or(Rectangle{0, 0, image.width, image.height});
    // The corners start the wrong way round, beyond every pixel, so the first match sets both. If
    // last is still -1 at the end, nothing matched and the result is empty.
    Point first{image.width, image.height};
    Point last{-1, -1};
    // The part is cut off at the right and bottom of the picture but not at the left and top, so
    // it must not start at a negative place.
    for (int y = area.y; y < std::min(area.GetBottom(), image.height); ++y) {
        for (int x = area.x; x < std::min(area.GetRight(), image.width); ++x) {
            if (!IsNear(image.At(x, y), color)) continue;
            first = {std::min(first.x, x), std::min(first.y, y)};
            last = {std::max(last.x, x), std::max(last.y, y)};
        }
    }
    return last.x < 0 ? Rectangle() : Rectangle{first.x, first.y, last.x - first.x + 1, last.y - first.y + 1};
}

/// A picture with a rectangle of another colour in it.
Image Inlaid(Image image, const Rectangle& area, Color color) {
    // The image is taken by value and changed, which leaves the caller's alone. The rectangle is
    // not clipped and has to lie within the image.
    for (int y = area.y; y < area.GetBottom(); ++y) std::fill_n(&image.At(area.x, y), area.width, color);
    return image;
}

/// Draws nothing, and notes how often it was asked to and whether it found the shared batch open.
struct DrawProbe : DisplayNode {
    // The infinite rectangle keeps the probe from being skipped as off screen, so its count tells
    // of the drawing alone.
    explicit DrawProbe(bool ownsBatch) : DisplayNode(RectangleF::Infinite) {
        SetDrawable(true);
        SetOwnsBatch(ownsBatch);
    }
    void Draw(DrawContext& context) override {
        // Once true it stays true, so a single draw inside an open batch is enough to be noticed
        // over several frames.
        foundOpen = foundOpen || context.spriteBatch->IsOpen();
        ++draws;
    }
    bool foundOpen = false;
    int draws = 0;
};

/// A view whose world coordinates are the screen's pixels.
class Rendering : public support::EngineTest {
protected:
    Rendering() {
        // The camera looks at the middle of a screen of 320 by 180, which makes world and pixel
        // coordinates equal.
        view.GetCamera().SetPosition(160, 90);
        // The utility is given the address of the view, which leaves it again when it is
        // destroyed.
        graphics.AddView(&view);
    }

    template <class Node, class... Args>
    std::shared_ptr<Node> Place(Vector2 position, Args&&... arguments) {
        // The node hangs in the tree before it gets its position. The tree owns it, and the
        // returned pointer lets a test go on changing it.
        auto node = view.GetRoot().Add<Node>(std::forward<Args>(arguments)...);
        node->SetPosition(position);
        return node;
    }

    std::shared_ptr<TextNode> PlaceText(Vector2 topLeft, std::string_view text) {
        // The font has to be written first, because the text node looks it up by name.
        WriteBlockFont("blocks", U"éß停好车。");
        auto node = Place<TextNode>(topLeft, "blocks", text);
        node->SetAnchors(Anchor::Near, Anchor::Near);
        return node;
    }

    GraphicsUtility& graphics = *EngineServices::GraphicsUtility;
    SceneView view{"test", platform.GetGraphicsDevice()};
};

TEST_F(Rendering, ASceneOfSpritesPatchTextAndMesh) {
    const auto texture = MakeRegion(Inlaid(Image(64, 64), {8, 8, 30, 30}, Color::Red))->GetTexture();
    // The region is the red part of a picture that was 40 by 40 before it was trimmed, with 3 and
    // 5 cut off at the left and top. It is still centred as if whole: 30 - 20 + 3 = 13 and 30 - 20
    // + 5 = 15.
    const auto trimmed =
        std::make_shared<TextureRegion>(texture, Rectangle{8, 8, 30, 30}, Point{3, 5}, Point{40, 40});
    Place<SpriteNode>({30, 30}, trimmed);

    // The patch spans 95 to 185 and 10 to 60. Its border of 10 is not stretched, so the blue rim
    // stays 8 wide and leaves 90 - 16 = 74 by 50 - 16 = 34 for the cyan.
    Place<NinePatchSprite>({140, 35},
                           MakeRegion(Inlaid(Image(30, 30, Color::Blue), {8, 8, 14, 14}, Color::Cyan)), 90.0f,
                           50.0f, 10);

    const auto text = PlaceText({10, 80}, "éß abc 停好车。");
    text->SetBoxSize(5 * kGlyphAdvance, 0);
    text->SetAlignment(TextAlignment::Near, TextAlignment::Near);
    text->SetLineSpacing(4);

    const auto stripes =
        MakeRegion(Inlaid(Image(16, 16, Color::Lime), {8, 0, 8, 16}, Color::Yellow))->GetTexture();
    const Polygon triangle({{0, 0}, {80, 0}, {0, 80}});
    Place<MeshNode>({200, 80}, MeshFactory::CreatePolygon(&triangle, stripes, Color::White));

    const Image frame = Draw();
    // The picture is saved only if the variable is set, for looking at by eye; the checks below do
    // not depend on it.
    if (const char* file = std::getenv("BRELLIVANTOR_SCREENSHOT")) platform.SaveScreenshot(file);

    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{13, 15, 30, 30}));
    EXPECT_EQ(FindArea(frame, Color::Blue), (Rectangle{95, 10, 90, 50}));
    EXPECT_EQ(FindArea(frame, Color::Cyan), (Rectangle{103, 18, 74, 34}));
    // "éß ", "abc 停" and "好车。"
    EXPECT_EQ(FindArea(frame, Color::White), (Rectangle{10, 80, 39, 68}));
    EXPECT_TRUE(IsNear(frame.At(20, 90), Color::White));
    EXPECT_TRUE(IsNear(frame.At(36, 90), Color::Black));
    EXPECT_TRUE(IsNear(frame.At(30, 135), Color::White));
    // The texture repeats every 16 pixels from the mesh's corner at 200. Column 20 is the
    // texture's 4, which is lime, and 28 is its 12, which is yellow. The last point has 60 + 60
    // above 80 and so lies beyond the slanted side.
    EXPECT_TRUE(IsNear(frame.At(220, 90), Color::Lime));
    EXPECT_TRUE(IsNear(frame.At(228, 90), Color::Yellow));
    EXPECT_TRUE(IsNear(frame.At(260, 140), Color::Black));
}

TEST_F(Rendering, MeshesAndPolygonsDrawWithTheEffectsThatTheGraphicsUtilityMade) {
    // Both effects are there before any mesh or polygon is drawn. The two kinds of node must not
    // share one, or the settings of one would reach the other.
    BasicEffect* const meshEffect = MeshNode::GetSharedEffect();
    BasicEffect* const polygonEffect = PolygonNode::GetSharedEffect();
    ASSERT_TRUE(meshEffect && polygonEffect);
    EXPECT_NE(meshEffect, polygonEffect);
    for (const BasicEffect* effect : {meshEffect, polygonEffect}) {
        EXPECT_EQ(&effect->GetGraphicsDevice(), &platform.GetGraphicsDevice());
        EXPECT_TRUE(effect->IsTextureEnabled());
        EXPECT_TRUE(effect->IsVertexColorEnabled());
    }

    // A textured mesh, then one of vertex colours alone in the same frame.
    const auto stripes =
        MakeRegion(Inlaid(Image(16, 16, Color::Lime), {8, 0, 8, 16}, Color::Yellow))->GetTexture();
    const Polygon square({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    Place<MeshNode>({20, 20}, MeshFactory::CreatePolygon(&square, stripes, Color::White));
    // The greater depth puts this mesh last, so the effect is left in the state that an untextured
    // mesh needs.
    Place<MeshNode>({100, 20}, MeshFactory::CreatePolygon(&square, nullptr, Color::Red))->SetDepth(1);
    // The camera moves 10 to the left, so everything appears 10 further to the right: the red
    // square starts at 110, not at 100.
    view.GetCamera().SetX(160 - 10);

    const Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(32, 30), Color::Lime));
    EXPECT_TRUE(IsNear(frame.At(40, 30), Color::Yellow));
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{110, 20, 40, 40})) << "under the view's camera";
    EXPECT_FALSE(meshEffect->IsTextureEnabled());
    EXPECT_EQ(meshEffect->GetTexture(), nullptr) << "the effect keeps no texture alive";
}

TEST_F(Rendering, AMirroredSpriteTakesTheOppositeTrim) {
    const auto region = MakeRegion(Inlaid(Image(30, 30, Color::Red), {0, 0, 5, 30}, Color::Blue));
    Place<SpriteNode>({100, 100},
                      std::make_shared<TextureRegion>(region->GetTexture(), Rectangle{0, 0, 30, 30},
                                                      Point{3, 5}, Point{40, 40}))
        ->SetFlipHorizontally(true);
    // Mirrored, the 3 that were trimmed at the left belong at the right: the sprite runs from 120
    // - 3 - 30 = 87 to 117. Its blue stripe, on the left of the texture, is now the last five
    // columns, from 112.
    EXPECT_EQ(FindArea(Draw(), Color::Blue), (Rectangle{112, 85, 5, 30}));
}

TEST_F(Rendering, ANinePatchHasNoGapsWhateverItsBorder) {
    // The half-clear white shows both kinds of mistake: a gap stays black, and pixels drawn twice
    // come out brighter than 127. The middle of the region is 7 by 6, stretched to 106 by 46.
    const auto patch =
        Place<NinePatchSprite>({100, 60}, MakeRegion(21, 20, Color::White * 0.5f), 120.0f, 60.0f, 7);
    EXPECT_EQ(
        std::ranges::count_if(Draw().pixels, [](Color c) { return bool(IsNear(c, Color(127, 127, 127))); }),
        120 * 60);

    // A region that is all border leaves only its corners.
    patch->SetRegion(MakeRegion(14, 14));
    EXPECT_EQ(std::ranges::count(Draw().pixels, Color::White), 14 * 14);
}

TEST_F(Rendering, DepthDecidesThenTreeOrderThenTheIndex) {
    const auto top = [this] { return Draw().At(50, 50); };
    const auto pixel = MakeRegion(8, 8);
    std::shared_ptr<SpriteNode> last;
    // A hundred nodes of equal depth at one spot: sorting must keep their order in the tree, so
    // that the last shade is on top.
    for (int shade = 0; shade < 100; ++shade) {
        last = Place<SpriteNode>({50, 50}, pixel);
        last->SetColor(Color(shade, 0, 0));
    }
    EXPECT_EQ(top(), Color(99, 0, 0));
    last->SetDepth(-1);
    EXPECT_EQ(top(), Color(98, 0, 0));

    const auto indexed = std::make_shared<SpriteNode>(pixel);
    indexed->SetPosition(50, 50);
    // This node is not in the tree at all. At equal depth, what the index yields is drawn after
    // the tree's nodes.
    view.GetSpatialIndex().Insert(indexed);
    EXPECT_EQ(top(), Color::White);
    indexed->SetVisible(false);
    EXPECT_EQ(top(), Color(98, 0, 0));

    // Another index takes the place of the first.
    SceneView::NodeIndex other(4, {});
    const auto blue = std::make_shared<SpriteNode>(pixel);
    blue->SetPosition(50, 50);
    blue->SetColor(Color::Blue);
    other.Insert(blue);
    // The index is moved into the view, so other is not to be used after this.
    view.SetSpatialIndex(std::move(other));
    EXPECT_EQ(top(), Color::Blue);
}

TEST_F(Rendering, AGroupOffScreenHidesItsChildrenUnlessItIsInfinite) {
    // The group has no size and lies at the origin, far from where the camera looks. It is skipped
    // as outside, and its child with it, although the child is in the middle of the screen.
    const auto group = Place<DisplayNode>({0, 0});
    group->Add<SpriteNode>(MakeRegion(10, 20))->SetPosition(1000, 1000);
    view.GetCamera().SetPosition(1000, 1000);
    view.GetCamera().SetUniformScale(0.5f);
    EXPECT_TRUE(FindArea(Draw(), Color::White).IsEmpty());
    // A camera scale of a half shows half as much, 160 by 90 around (1000, 1000), and so doubles
    // what is drawn: the child of 10 by 20 covers 20 by 40.
    EXPECT_EQ(view.GetVisibleArea(), RectangleF(920, 955, 1080, 1045));

    group->SetLocalRectangle(RectangleF::Infinite);
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{150, 70, 20, 40}));
}

TEST_F(Rendering, TheBatchRestartsOnlyForABlendChangeOrANodeOfItsOwn) {
    static constexpr BlendState kAdditive{Blend::One, Blend::One};
    // An equal blend that is another object, which the view does not take for the same.
    static constexpr BlendState kAlsoAlpha{Blend::One, Blend::InverseSourceAlpha};
    // The count is that of the frame just drawn, so this draws once with each call.
    const auto batches = [this] {
        Draw();
        return platform.GetGraphicsDevice().GetMetrics().spriteBatches;
    };
    const auto region = MakeRegion(8, 8, Color(60, 0, 0));
    const auto at = [&](float depth) {
        const auto node = Place<SpriteNode>({50 + depth * 20, 50}, region);
        node->SetDepth(depth);
        return node;
    };
    at(0);
    const auto middle = at(1);
    at(2);
    EXPECT_EQ(batches(), 1);

    middle->SetBlendState(&kAdditive);
    // The blend changes before the middle sprite and back after it, which cuts the run of three
    // into three batches.
    EXPECT_EQ(batches(), 3);
    middle->SetBlendState(&kAlsoAlpha);
    EXPECT_EQ(batches(), 3);
    // With the shared object itself set again, the sprite joins its neighbours' batch once more.
    middle->SetBlendState(&BlendState::AlphaBlend);
    const auto shade = Place<RectangleNode>({160, 90}, Color::Black * 0.5f);
    shade->SetSize(320, 180);
    shade->SetDepth(3);
    EXPECT_EQ(batches(), 1) << "a rectangle shares the sprites' batch";

    // A node of its own finds no batch open, between the two that it splits, and leaves none open.
    const auto own = Place<DrawProbe>({50, 50}, true);
    own->SetDepth(1.5f);
    // The probe opens no batch and draws nothing, so the two are the sprites before it and those
    // after it.
    EXPECT_EQ(batches(), 2);
    EXPECT_EQ(own->draws, 1);
    EXPECT_FALSE(own->foundOpen);
    // Now it comes first of all, and no open batch has to be closed for it.
    own->SetDepth(-1);
    EXPECT_EQ(batches(), 1) << "nothing to split";

    // A screen sprite begins and ends one batch of its own, drawn in back-buffer pixels whatever the camera.
    own->SetParent(nullptr);
    shade->SetParent(nullptr);
    const auto screen = Place<ScreenSpriteNode>({20, 30}, MakeRegion(4, 4, Color::Blue));
    screen->SetDepth(1.5f);
    view.GetCamera().SetX(170);
    // One batch holds the sprites before the screen sprite, one is its own, and one holds the
    // sprites after it.
    EXPECT_EQ(batches(), 3);
    // The camera has moved by 10, but the sprite has not: its position is its top left corner on
    // the screen.
    EXPECT_EQ(FindArea(Draw(), Color::Blue), (Rectangle{20, 30, 4, 4}));
    screen->SetRegion(std::make_shared<TextureRegion>(nullptr, Rectangle{0, 0, 4, 4}));
    EXPECT_EQ(batches(), 3) << "also when it draws nothing";
}

TEST_F(Rendering, EveryNodeIsDrawnAndTheFrameClearedAlsoBeneathAViewThatCoversIt) {
    const auto metrics = [this] { return platform.GetGraphicsDevice().GetMetrics(); };
    Place<SpriteNode>({20, 20}, MakeRegion(8, 8, Color::Red));
    const auto cover = Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    cover->SetDepth(1);
    const auto shade = Place<RectangleNode>({160, 90}, Color::Black * 0.5f);
    shade->SetSize(320, 180);
    shade->SetDepth(2);
    SceneView above("above", platform.GetGraphicsDevice());
    above.GetCamera().SetPosition(160, 90);
    const auto aboveShade = above.GetRoot().Add<RectangleNode>(Color::Black * 0.5f);
    aboveShade->SetSize(320, 180);
    aboveShade->SetPosition(160, 90);
    above.SetDrawOrder(1);
    graphics.AddView(&above);

    const auto beneath = Place<DrawProbe>({20, 20}, false);
    const Image frame = Draw();
    // The cover's blue is halved twice, once by the shade in this view and once by that of the
    // view above: 255 / 4 is about 64. No red is left of the sprite beneath.
    EXPECT_TRUE(IsNear(frame.At(20, 20), {0, 0, 64}));
    EXPECT_EQ(metrics().clears, 1);
    EXPECT_EQ(metrics().spriteBatches, 2) << "one for each view";
    EXPECT_EQ(beneath->draws, 1) << "what the cover hides is drawn too";
    EXPECT_TRUE(beneath->foundOpen) << "in the shared batch";
}

TEST_F(Rendering, ScreenSpritesThatMultiplyTheSameAreaAreDrawnOneByOne) {
    // The source is multiplied by what is there, and on an opaque picture the second factor is 0,
    // so nothing else is added.
    static constexpr BlendState kMultiply{Blend::DestinationColor, Blend::InverseDestinationAlpha};
    Place<RectangleNode>({160, 90}, Color(200, 100, 40))->SetSize(320, 180);
    const auto place = [this](Color color) {
        const auto tint = Place<ScreenSpriteNode>({0, 0}, MakeRegion(8, 4, color));
        // The region of 8 by 4 becomes 320 by 180, the whole screen.
        tint->SetScale(40, 45);
        tint->SetBlendState(&kMultiply);
        return tint;
    };
    place(Color::Gray);
    place(Color(255, 128, 0));
    const Image frame = Draw();
    // Gray halves (200, 100, 40) to (100, 50, 20), and the second tint leaves the red, halves the
    // green and takes away the blue. Drawing either from the colours before the other would lose a
    // step.
    EXPECT_TRUE(IsNear(frame.At(100, 100), {100, 25, 0}));
    EXPECT_TRUE(IsNear(frame.At(319, 179), {100, 25, 0}));
    // The rectangle needs the shared batch, and the two screen sprites need one each, although
    // they have the same blend.
    EXPECT_EQ(platform.GetGraphicsDevice().GetMetrics().spriteBatches, 3);
}

TEST_F(Rendering, ALargeSpriteWithClearCornersLeavesThemOutAndLooksTheSame) {
    const auto primitives = [this] { return platform.GetGraphicsDevice().GetMetrics().primitives; };
    DrawingShortcuts shortcuts;
    shortcuts.cutClearCorners = true;
    // The cut is a shortcut of the device, turned on here so that the test does not rest on a
    // default.
    platform.GetGraphicsDevice().SetShortcuts(shortcuts);
    // A disc of red in a square, whose corners are clear as far as 40 texels along each side.
    Image disc(160, 160);
    for (int y = 0; y < disc.height; ++y) {
        for (int x = 0; x < disc.width; ++x) {
            const float dx = static_cast<float>(x) - 79.5f;
            const float dy = static_cast<float>(y) - 79.5f;
            // The centre is 79.5, between the middle texels. The line that cuts off a corner at 40
            // passes about 84 from it, beyond the radius of 80, so no red is lost.
            if (dx * dx + dy * dy < 80 * 80) disc.At(x, y) = Color::Red;
        }
    }
    const auto region = MakeRegion(disc);
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    // The fraction in the position and the slight turn make the seams between the pieces run
    // across pixels, where a gap or an overlap would show.
    const auto sprite = Place<SpriteNode>({160.25f, 90.5f}, region);
    sprite->SetRotation(0.3f);
    const Image whole = Draw();
    const int wholePrimitives = primitives();
    region->SetClearCorner(40);
    const Image cut = Draw();
    // One sprite is two triangles and three pieces are six, hence four more.
    EXPECT_EQ(primitives(), wholePrimitives + 4) << "three pieces in the place of one";
    for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x)
            ASSERT_TRUE(IsNear(cut.At(x, y), whole.At(x, y), 1)) << x << ", " << y;
    }
    EXPECT_EQ(cut.At(160, 90), Color::Red);
    // This is 85 above the centre, outside the disc, so the blue below must still be there.
    EXPECT_EQ(cut.At(160, 5), Color::Blue);

    // A small one is drawn whole: each piece costs the renderer a little, whatever its size.
    sprite->SetScale(0.5f, 0.5f);
    Draw();
    const int small = primitives();
    region->SetClearCorner(0);
    Draw();
    // Taking the clear corner away changes nothing, which shows that the small sprite was not cut
    // before either.
    EXPECT_EQ(primitives(), small);
}

TEST_F(Rendering, ATurnedOpaqueSpriteHidesWhatLiesBeneathItWithoutAGap) {
    const auto primitives = [this] { return platform.GetGraphicsDevice().GetMetrics().primitives; };
    DrawingShortcuts shortcuts;
    shortcuts.cutHiddenParts = true;
    platform.GetGraphicsDevice().SetShortcuts(shortcuts);
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    Place<SpriteNode>({160, 90}, MakeRegion(200, 100, Color::Red));
    const auto turned = Place<SpriteNode>({160.3f, 90.6f}, MakeRegion(90, 90, Color::Lime));
    turned->SetAlpha(0.999f);  // lets through, so hides nothing
    Draw();
    // Counted while the lime sprite is not quite opaque, so this is the number without any cut.
    const int whole = primitives();
    // The last angle is past a quarter turn, where other corners of the sprite are the outermost.
    for (const float turn : {0.4f, 1.1f, 2.5f}) {
        turned->SetAlpha(1);
        turned->SetRotation(turn);
        const Image frame = Draw();
        EXPECT_GT(primitives(), whole) << "the red sprite is cut about the hidden box";
        // Beneath the turned sprite and around it, every pixel of the red sprite's rectangle is red or lime.
        for (int y = 41; y < 139; ++y) {
            for (int x = 61; x < 259; ++x) {
                const Color pixel = frame.At(x, y);
                // The blue sprite lies under the red one, so a gap between the pieces of the red
                // would show as a pixel with neither channel full.
                ASSERT_TRUE(pixel.r == 255 || pixel.g == 255) << x << ", " << y << " at " << turn;
            }
        }
        EXPECT_EQ(frame.At(160, 90), Color::Lime);
    }
}

TEST_F(Rendering, RectanglesTilesAndPolygons) {
    const auto ground = Place<TextureNode>({0, 0});
    ground->SetTexture(
        MakeRegion(Inlaid(Image(16, 16, Color::Gray), {0, 0, 1, 16}, Color::Green))->GetTexture());
    Place<RectangleNode>({50, 50}, Color::Blue)->SetSize(20, 10);
    // At equal depth this comes after the filled rectangle and draws only a frame 2 thick, which
    // leaves 16 by 6 of the blue inside.
    Place<RectangleNode>({50, 50}, Color::Red, 2)->SetSize(20, 10);
    const auto polygon = Place<PolygonNode>({100, 100});
    polygon->SetPolygon(std::make_shared<Polygon>(std::vector<Vector2>{{0, 0}, {30, 0}, {30, 10}, {0, 10}}));
    polygon->SetColor(Color::Yellow);
    // A quarter turn takes the 30 by 10 polygon to the left and down from its position, to x from
    // 90 to 100. The camera adds 19, so it starts at 109.
    polygon->SetRotationDegrees(90);
    view.GetCamera().SetX(160 - 19);

    const Image frame = Draw();
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{59, 45, 20, 10}));
    EXPECT_EQ(FindArea(frame, Color::Blue), (Rectangle{61, 47, 16, 6}));
    EXPECT_EQ(FindArea(frame, Color::Yellow), (Rectangle{109, 100, 10, 30}));
    // The tiles follow the world and not the screen. Green columns lie 16 apart, from 2 to 306,
    // which is 305 wide counting both ends.
    EXPECT_EQ(FindArea(frame, Color::Green), (Rectangle{2, 0, 305, 180}));
    // Black is the cleared background, so none of it may show between tiles or at the edges.
    EXPECT_TRUE(FindArea(frame, Color::Black).IsEmpty());
}

TEST_F(Rendering, ARegionThatReachesPastItsTextureRepeatsIt) {
    // Red and blue halves; the region starts in the blue and runs on past the texture's right edge.
    const auto texture = MakeRegion(Inlaid(Image(8, 8, Color::Red), {4, 0, 4, 8}, Color::Blue))->GetTexture();
    // The region starts at column 4 and is 8 wide in a texture of 8: it takes 4 to 7, then goes on
    // with 0 to 3.
    const auto past = std::make_shared<TextureRegion>(texture, Rectangle{4, 0, 8, 8}, Point{}, Point{8, 8});
    const auto sprite = Place<SpriteNode>({100, 50}, past);
    sprite->SetAnchors(Anchor::Near, Anchor::Near);
    Image frame = Draw();
    EXPECT_EQ(FindArea(frame, Color::Blue), (Rectangle{100, 50, 4, 8}));
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{104, 50, 4, 8}));

    // A tiling texture node beneath it shares the batch.
    const auto ground = Place<TextureNode>({0, 0});
    ground->SetTexture(texture);
    ground->SetDepth(-1);
    frame = Draw();
    // The search keeps to the sprite's own square, since the ground around it shows the same red.
    EXPECT_EQ(FindArea(frame, Color::Red, Rectangle{100, 50, 8, 8}), (Rectangle{104, 50, 4, 8}));
    EXPECT_TRUE(IsNear(frame.At(111, 50), Color::Red)) << "the ground shows texel column 112 mod 8";
    EXPECT_TRUE(IsNear(frame.At(110, 50), Color::Blue));
    EXPECT_EQ(platform.GetGraphicsDevice().GetMetrics().spriteBatches, 1);
}

TEST_F(Rendering, TextScalesAboutItsPositionButIgnoresItsParentsScale) {
    const auto text = PlaceText({0, 0}, "ab");
    const auto parent = Place<DisplayNode>({100, 50});
    parent->SetUniformScale(3);
    text->SetParent(parent);
    // The parent gives its position but not its scale of 3: two glyphs are still 8 + 7 = 15 wide
    // and 20 high.
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{100, 50, 15, 20}));

    text->SetUniformScale(2);
    // An unscaled sprite in the same frame shows that the text's scale does not reach the nodes
    // drawn after it.
    Place<SpriteNode>({10, 10}, MakeRegion(4, 4, Color::Red));
    const Image frame = Draw();
    EXPECT_EQ(FindArea(frame, Color::White), (Rectangle{100, 50, 30, 40}));
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{8, 8, 4, 4}));
}

TEST_F(Rendering, TextIsAlignedInItsBoxAndAppliesItsAlphaTwice) {
    const auto text = PlaceText({100, 50}, "ab");
    text->SetSize(40, 50);
    text->SetAlignment(TextAlignment::Far, TextAlignment::Centre);
    // At the far side the text starts at 100 + 40 - 15 = 125, and in the middle of the height at
    // 50 + (50 - 20) / 2 = 65.
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{125, 65, 15, 20}));

    text->SetColor(Color(255, 255, 255, 10));
    text->SetAlpha(0.5f);
    // The colour channels are halved once to 127 and the alpha twice to 63. The 10 in the colour's
    // own alpha plays no part.
    EXPECT_EQ(text->GetTint(), Color(127, 127, 127, 63));

    EXPECT_THROW(text->SetFont("absent"), ContentLoadError);
    // The failed change leaves the former font in place, and the text can still be measured.
    EXPECT_EQ(text->MeasureText(), Vector2(15, kLineHeight));
}

TEST_F(Rendering, OverflowingTextRestsScrollsAndRestsInsideItsBox) {
    // The box is 30 high and the text 80, of which only the first and the last line show anything.
    const auto text = PlaceText({100, 50}, "a\n\n\na");
    text->SetBoxSize(kGlyphWidth, 30);
    text->EnableAutoScroll();

    const struct {
        double waitSeconds;
        int top;
        int height;
    } moments[] = {{1.9, 50, 20}, {0.55, 50, 16}, {3.5, 71, 9}, {2, 60, 20}, {1.2, 50, 20}};
    for (const auto& moment : moments) {
        game.StepFor(TimeSpan::FromSeconds(moment.waitSeconds) - kFixedStep);
        EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{100, moment.top, kGlyphWidth, moment.height}));
    }
}

TEST_F(Rendering, SpriteFontTextIsCentredAndMirrorsAsAWhole) {
    // Of all the cells of 4 by 6, only that of "!" is filled.
    const auto sheet = MakeRegion(Inlaid(Image(64, 36), {4, 0, 4, 6}, Color::White))->GetTexture();
    const auto text = Place<SpriteFontTextNode>({100, 50});
    text->SetFont(std::make_shared<SpriteFont>(sheet));
    text->SetText("!abc");
    // Four cells are 16 by 6, centred on (100, 50), so the first one starts at 92 and 47.
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{92, 47, 4, 6}));
    text->SetFlipHorizontally(true);
    // The order of the letters is turned round too: the first cell is now the last, at 104.
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{104, 47, 4, 6}));
}

TEST_F(Rendering, ViewsDrawByOrderAndLeaveWhenDestroyed) {
    Place<SpriteNode>({160, 90}, MakeRegion(8, 8, Color::Red));
    {
        SceneView other("other", platform.GetGraphicsDevice());
        // This view's camera was not moved, so its origin, where the sprite lies, is the middle of
        // the screen.
        other.GetRoot().Add<SpriteNode>(MakeRegion(8, 8, Color::Blue));
        graphics.AddView(&other);
        EXPECT_THROW(graphics.AddView(&other), std::logic_error);
        // At equal draw order the view that was added later is drawn on top.
        EXPECT_EQ(Draw().At(160, 90), Color::Blue);
        view.SetDrawOrder(1);
        EXPECT_EQ(Draw().At(160, 90), Color::Red);
    }
    EXPECT_FALSE(graphics.HasView("other"));
    view.SetEnabled(false);
    // Without an enabled view the frame is still cleared, so the picture is black and not the last
    // one drawn.
    EXPECT_EQ(Draw().At(160, 90), Color::Black);
}

TEST_F(Rendering, OneCaptureAtATimeGetsTheNextFrame) {
    Place<SpriteNode>({10, 10}, MakeRegion(4, 4, Color::Red));
    // The second round shows that a finished capture makes room for a new one.
    for (int round = 0; round < 2; ++round) {
        const auto first = graphics.CaptureScreenAsync();
        // While one capture waits, another is answered at once with no picture, and the first is
        // not disturbed.
        EXPECT_FALSE(graphics.CaptureScreenAsync().GetResult());
        EXPECT_FALSE(first.IsCompleted());
        game.StepDraw();
        ASSERT_TRUE(first.IsCompleted());
        EXPECT_EQ(FindArea(*first.GetResult(), Color::Red), (Rectangle{8, 8, 4, 4}));
    }
}

TEST_F(Rendering, TheOverlayCountsTextureRunsAndInvertsWhatIsBeneathIt) {
    WriteContentImage(fmt::format("{}.png", format::font::kOverlay), Image(64, 36, Color::White));
    const auto red = MakeRegion(8, 8, Color::Red);
    Place<SpriteNode>({4, 4}, red);
    PlaceText({100, 100}, "a");
    // In drawing order the four sprites are red, red, white and red, which makes three runs of one
    // texture. The text adds neither to the runs nor to the items.
    for (const auto& region : {red, MakeRegion(8, 8), red}) Place<SpriteNode>({50, 50}, region);

    PerformanceOverlay& overlay = *EngineServices::PerformanceOverlay;
    overlay.SetOverlayEnabled(true);
    EXPECT_EQ(Draw().At(2, 2), Color::Red);
    game.Step();
    // White glyphs over red give the opposite colour, cyan. They appear only after a step of the
    // game, not as soon as the overlay is enabled.
    EXPECT_EQ(Draw().At(2, 2), Color::Cyan);
    // The counts are read after the reset, which ends the span that they cover.
    overlay.ResetFrameCounters();
    EXPECT_EQ(overlay.GetBatchCount(), 3);
    EXPECT_EQ(overlay.GetItemCount(), 4);
}

TEST(FrameRateCounter, ShowsTheLastHalfSecondFiveTimesASecond) {
    FrameRateCounter counter;
    for (int i = 0; i < 300; ++i) counter.AddSample(1 / 60.0f);
    EXPECT_NEAR(counter.GetFrameRate(), 60, 0.01);
    counter.AddSample(0.1f);
    // One slow frame does not show at once, since the displayed value is renewed only now and
    // then.
    EXPECT_NEAR(counter.GetFrameRate(), 60, 0.01);
    for (int i = 0; i < 5; ++i) counter.AddSample(0.1f);
    // Five more samples of 0.1 fill the last half second, and the fast frames before them no
    // longer count.
    EXPECT_NEAR(counter.GetFrameRate(), 10, 0.01);
}

}  // namespace
}  // namespace engine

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
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_font.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

using support::IsNear;

/// The largest difference in any channel of any pixel of two pictures of one size.
int LargestDifference(const Image& a, const Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (const auto channel : {&Color::r, &Color::g, &Color::b}) {
            most = std::max(most, std::abs(a.pixels[i].*channel - b.pixels[i].*channel));
        }
    }
    return most;
}

/// The box around all pixels of a colour, in a part of the picture if one is given.
Rectangle FindArea(const Image& image, Color color, std::optional<Rectangle> within = std::nullopt) {
    const Rectangle area = within.value_or(Rectangle{0, 0, image.width, image.height});
    Point first{image.width, image.height};
    Point last{-1, -1};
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
    for (int y = area.y; y < area.GetBottom(); ++y) std::fill_n(&image.At(area.x, y), area.width, color);
    return image;
}

/// A view whose world coordinates are the screen's pixels.
class Rendering : public support::EngineTest {
protected:
    Rendering() {
        view.GetCamera().SetPosition(160, 90);
        graphics.AddView(&view);
    }

    template <class Node, class... Args>
    std::shared_ptr<Node> Place(Vector2 position, Args&&... arguments) {
        auto node = view.GetRoot().Add<Node>(std::forward<Args>(arguments)...);
        node->SetPosition(position);
        return node;
    }

    std::shared_ptr<TextNode> PlaceText(Vector2 topLeft, std::string_view text) {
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
    const auto trimmed =
        std::make_shared<TextureRegion>(texture, Rectangle{8, 8, 30, 30}, Point{3, 5}, Point{40, 40});
    Place<SpriteNode>({30, 30}, trimmed);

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
    if (const char* file = std::getenv("BRELLIVANTOR_SCREENSHOT")) platform.SaveScreenshot(file);

    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{13, 15, 30, 30}));
    EXPECT_EQ(FindArea(frame, Color::Blue), (Rectangle{95, 10, 90, 50}));
    EXPECT_EQ(FindArea(frame, Color::Cyan), (Rectangle{103, 18, 74, 34}));
    // "éß ", "abc 停" and "好车。"
    EXPECT_EQ(FindArea(frame, Color::White), (Rectangle{10, 80, 39, 68}));
    EXPECT_TRUE(IsNear(frame.At(20, 90), Color::White));
    EXPECT_TRUE(IsNear(frame.At(36, 90), Color::Black));
    EXPECT_TRUE(IsNear(frame.At(30, 135), Color::White));
    EXPECT_TRUE(IsNear(frame.At(220, 90), Color::Lime));
    EXPECT_TRUE(IsNear(frame.At(228, 90), Color::Yellow));
    EXPECT_TRUE(IsNear(frame.At(260, 140), Color::Black));
}

TEST_F(Rendering, AMirroredSpriteTakesTheOppositeTrim) {
    const auto region = MakeRegion(Inlaid(Image(30, 30, Color::Red), {0, 0, 5, 30}, Color::Blue));
    Place<SpriteNode>({100, 100},
                      std::make_shared<TextureRegion>(region->GetTexture(), Rectangle{0, 0, 30, 30},
                                                      Point{3, 5}, Point{40, 40}))
        ->SetFlipHorizontally(true);
    EXPECT_EQ(FindArea(Draw(), Color::Blue), (Rectangle{112, 85, 5, 30}));
}

TEST_F(Rendering, ANinePatchHasNoGapsWhateverItsBorder) {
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
    for (int shade = 0; shade < 100; ++shade) {
        last = Place<SpriteNode>({50, 50}, pixel);
        last->SetColor(Color(shade, 0, 0));
    }
    EXPECT_EQ(top(), Color(99, 0, 0));
    last->SetDepth(-1);
    EXPECT_EQ(top(), Color(98, 0, 0));

    const auto indexed = std::make_shared<SpriteNode>(pixel);
    indexed->SetPosition(50, 50);
    view.GetSpatialIndex().Insert(indexed);
    EXPECT_EQ(top(), Color::White);
    indexed->SetVisible(false);
    EXPECT_EQ(top(), Color(98, 0, 0));
}

TEST_F(Rendering, AGroupOffScreenHidesItsChildrenUnlessItIsInfinite) {
    const auto group = Place<DisplayNode>({0, 0});
    group->Add<SpriteNode>(MakeRegion(10, 20))->SetPosition(1000, 1000);
    view.GetCamera().SetPosition(1000, 1000);
    view.GetCamera().SetUniformScale(0.5f);
    EXPECT_TRUE(FindArea(Draw(), Color::White).IsEmpty());
    EXPECT_EQ(view.GetVisibleArea(), RectangleF(920, 955, 1080, 1045));

    group->SetLocalRectangle(RectangleF::Infinite);
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{150, 70, 20, 40}));
}

TEST_F(Rendering, TheBatchRestartsOnlyForABlendChangeOrANodeOfItsOwn) {
    static constexpr BlendState kAdditive{Blend::One, Blend::One};
    const auto region = MakeRegion(8, 8, Color(60, 0, 0));
    const auto drawCalls = [this] {
        Draw();
        return platform.GetGraphicsDevice().GetMetrics().drawCalls;
    };
    Place<SpriteNode>({50, 50}, region);
    Place<SpriteNode>({90, 50}, region)->SetDepth(2);
    const auto between = Place<SpriteNode>({50, 50}, region);
    EXPECT_EQ(drawCalls(), 1);

    between->SetBlendState(&kAdditive);
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_TRUE(IsNear(Draw().At(50, 50), Color(120, 0, 0)));

    between->SetParent(nullptr);
    Place<ScreenSpriteNode>({20, 30}, MakeRegion(4, 4, Color::Blue));
    view.GetCamera().SetX(170);
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_EQ(FindArea(Draw(), Color::Blue), (Rectangle{20, 30, 4, 4}));
}

TEST_F(Rendering, AnOpaqueCoverHidesWhatIsBeneathItAndTakesTheBlackShadesAboveIt) {
    const auto drawCalls = [this] { return platform.GetGraphicsDevice().GetMetrics().drawCalls; };
    const auto beneath = Place<SpriteNode>({20, 20}, MakeRegion(8, 8, Color::Red));
    const auto cover = Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    Place<SpriteNode>({50, 50}, MakeRegion(8, 8));
    const auto shade = Place<RectangleNode>({160, 90}, Color::Black * 0.5f);
    shade->SetSize(320, 180);
    Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(20, 20), {0, 0, 128})) << "the red square is hidden";
    EXPECT_TRUE(IsNear(frame.At(50, 50), {128, 128, 128}));
    EXPECT_EQ(drawCalls(), 2) << "the cover and the white square; the red one and the shade are left out";

    // A node that draws by itself cannot take the shade, which is then drawn as it is.
    Place<ScreenSpriteNode>({100, 100}, MakeRegion(4, 4, Color::Lime))->SetDepth(-1);
    cover->SetDepth(-2);
    beneath->SetDepth(-3);
    frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(101, 101), {0, 128, 0}));
    EXPECT_TRUE(IsNear(frame.At(50, 50), {128, 128, 128}));
    EXPECT_EQ(drawCalls(), 4);

    // A cover that lets anything through is none.
    cover->SetAlpha(0.5f);
    EXPECT_TRUE(IsNear(Draw().At(20, 20), {64, 0, 64}));
}

TEST_F(Rendering, AFrameThatAViewCoversIsNotClearedFirst) {
    const auto clears = [this] { return platform.GetGraphicsDevice().GetMetrics().clears; };
    const auto cover = Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    // A view drawn later covers the frame as well as the first.
    SceneView above("above", platform.GetGraphicsDevice());
    above.GetCamera().SetPosition(160, 90);
    const auto top = above.GetRoot().Add<SpriteNode>(MakeRegion(320, 180, Color::Red));
    top->SetPosition(160, 90);
    graphics.AddView(&above);
    above.SetDrawOrder(1);
    EXPECT_EQ(Draw().At(0, 0), Color::Red);
    EXPECT_EQ(clears(), 0);

    above.SetEnabled(false);
    EXPECT_EQ(Draw().At(319, 179), Color::Blue);
    EXPECT_EQ(clears(), 0);

    // Without a cover, nothing of the last frame shows through.
    cover->SetScale(0.5f, 0.5f);
    Image frame = Draw();
    EXPECT_EQ(clears(), 1);
    EXPECT_EQ(frame.At(0, 0), Color::Black);
    EXPECT_EQ(frame.At(160, 90), Color::Blue);

    // A step draws one node at a time, which need not be the cover.
    cover->SetScale(1, 1);
    SceneView::StepMode = true;
    Draw();
    SceneView::StepMode = false;
    EXPECT_EQ(clears(), 1);
}

TEST_F(Rendering, AStillBackgroundIsDrawnFromAPictureWhileItStaysTheSame) {
    const auto drawCalls = [this] { return platform.GetGraphicsDevice().GetMetrics().drawCalls; };
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    const auto region = MakeRegion(160, 90, Color::Red);
    // Its edges fall on the centres of pixels, where a picture drawn other than on the screen could differ.
    const auto beneath = Place<SpriteNode>({80.5f, 45.5f}, region);
    Place<RectangleNode>({160, 90}, Color::Black * 0.5f)->SetSize(320, 180);
    Place<SpriteNode>({300, 170}, MakeRegion(8, 8));
    const Image plain = Draw();
    EXPECT_EQ(drawCalls(), 3);
    view.SetKeepsStillBackground(true);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_LE(LargestDifference(Draw(), plain), 1) << "frame " << frame;
    EXPECT_EQ(drawCalls(), 1) << "the picture of the whole screen, the white square above the shade included";

    // What changes beneath the shade shows at once: a node that moves, new texels in the same texture.
    beneath->SetPosition(240, 135);
    Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(240, 135), {128, 0, 0}));
    EXPECT_TRUE(IsNear(frame.At(40, 20), {0, 0, 128}));
    Draw();
    EXPECT_TRUE(IsNear(Draw().At(240, 135), {128, 0, 0}));
    region->GetTexture()->SetData(Image(160, 90, Color::Lime).pixels);
    frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(240, 135), {0, 128, 0}));
    EXPECT_TRUE(IsNear(frame.At(300, 170), {255, 255, 255}));
}

TEST_F(Rendering, AStillScreenWithAPopupAboveItsShadeIsDrawnFromOnePicture) {
    const auto drawCalls = [this] { return platform.GetGraphicsDevice().GetMetrics().drawCalls; };
    // A screen beneath a shade, and a popup of many small sprites above it: cheap to shade, costly to send.
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    Place<SpriteNode>({80.5f, 45.5f}, MakeRegion(60, 40, Color::Red));
    const auto dot = MakeRegion(3, 3, Color::Red);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column)
            Place<SpriteNode>({200.5f + column * 5, 100.5f + row * 5}, dot);
    }
    const auto shade = Place<RectangleNode>({160, 90}, Color::Black * 0.5f);
    shade->SetSize(320, 180);
    const auto cell = MakeRegion(6, 6, Color::Lime);
    std::vector<std::shared_ptr<SpriteNode>> popup;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column)
            popup.push_back(Place<SpriteNode>({100.5f + column * 10, 30.5f + row * 10}, cell));
    }
    const Image plain = Draw();
    view.SetKeepsStillBackground(true);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_LE(LargestDifference(Draw(), plain), 1) << "frame " << frame;
    EXPECT_EQ(drawCalls(), 1) << "the picture of the whole screen, shade and popup included";

    // What changes above the shade shows at once, and so does a shade that fades.
    popup.front()->SetPosition(20.5f, 150.5f);
    Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(20, 150), {0, 255, 0}));
    EXPECT_TRUE(IsNear(frame.At(100, 30), {128, 0, 0}));
    shade->SetAlpha(0.5f);
    frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(300, 170), {0, 0, 191}, 2));
    shade->SetAlpha(1);

    // While something above the shade goes on moving, what lies beneath it is still kept as one picture.
    for (int step = 0; step < 40; ++step) {
        popup.back()->SetPosition(300.5f - step, 170.5f);
        frame = Draw();
        ASSERT_TRUE(IsNear(frame.At(300 - step, 170), {0, 255, 0})) << step;
        ASSERT_TRUE(IsNear(frame.At(40, 20), {0, 0, 128})) << step;
    }
    EXPECT_EQ(drawCalls(), 2) << "the picture beneath the shade, and the popup";
    EXPECT_TRUE(IsNear(frame.At(80, 45), {128, 0, 0}));
    // Once it rests, the whole screen is one picture again.
    for (int rest = 0; rest < 40; ++rest) frame = Draw();
    EXPECT_EQ(drawCalls(), 1);
    EXPECT_TRUE(IsNear(frame.At(261, 170), {0, 255, 0}));
    EXPECT_TRUE(IsNear(frame.At(40, 20), {0, 0, 128}));
}

TEST_F(Rendering, ALargeSpriteWithClearCornersLeavesThemOutAndLooksTheSame) {
    const auto primitives = [this] { return platform.GetGraphicsDevice().GetMetrics().primitives; };
    // A disc of red in a square, whose corners are clear as far as 40 texels along each side.
    Image disc(160, 160);
    for (int y = 0; y < disc.height; ++y) {
        for (int x = 0; x < disc.width; ++x) {
            const float dx = static_cast<float>(x) - 79.5f;
            const float dy = static_cast<float>(y) - 79.5f;
            if (dx * dx + dy * dy < 80 * 80) disc.At(x, y) = Color::Red;
        }
    }
    const auto region = MakeRegion(disc);
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    const auto sprite = Place<SpriteNode>({160.25f, 90.5f}, region);
    sprite->SetRotation(0.3f);
    const Image whole = Draw();
    const int wholePrimitives = primitives();
    region->SetClearCorner(40);
    const Image cut = Draw();
    EXPECT_EQ(primitives(), wholePrimitives + 4) << "three pieces in the place of one";
    for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x)
            ASSERT_TRUE(IsNear(cut.At(x, y), whole.At(x, y), 1)) << x << ", " << y;
    }
    EXPECT_EQ(cut.At(160, 90), Color::Red);
    EXPECT_EQ(cut.At(160, 5), Color::Blue);

    // A small one is drawn whole: each piece costs the renderer a little, whatever its size.
    sprite->SetScale(0.5f, 0.5f);
    Draw();
    const int small = primitives();
    region->SetClearCorner(0);
    Draw();
    EXPECT_EQ(primitives(), small);
}

TEST_F(Rendering, ATurnedOpaqueSpriteHidesWhatLiesBeneathItWithoutAGap) {
    const auto primitives = [this] { return platform.GetGraphicsDevice().GetMetrics().primitives; };
    Place<SpriteNode>({160, 90}, MakeRegion(320, 180, Color::Blue));
    Place<SpriteNode>({160, 90}, MakeRegion(200, 100, Color::Red));
    const auto turned = Place<SpriteNode>({160.3f, 90.6f}, MakeRegion(90, 90, Color::Lime));
    turned->SetAlpha(0.999f);  // lets through, so hides nothing
    Draw();
    const int whole = primitives();
    for (const float turn : {0.4f, 1.1f, 2.5f}) {
        turned->SetAlpha(1);
        turned->SetRotation(turn);
        const Image frame = Draw();
        EXPECT_GT(primitives(), whole) << "the red sprite is cut about the hidden box";
        // Beneath the turned sprite and around it, every pixel of the red sprite's rectangle is red or lime.
        for (int y = 41; y < 139; ++y) {
            for (int x = 61; x < 259; ++x) {
                const Color pixel = frame.At(x, y);
                ASSERT_TRUE(pixel.r == 255 || pixel.g == 255) << x << ", " << y << " at " << turn;
            }
        }
        EXPECT_EQ(frame.At(160, 90), Color::Lime);
    }
}

TEST_F(Rendering, FlatColoursOverAFlatCoverComeToOneClear) {
    const auto place = [this](Color color) { Place<RectangleNode>({160, 90}, color)->SetSize(320, 180); };
    place(Color::Lime);
    place(Color::Red * 0.5f);
    place(Color::Black * 0.5f);
    const Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(0, 0), {64, 64, 0}));
    EXPECT_TRUE(IsNear(frame.At(319, 179), {64, 64, 0}));
    EXPECT_EQ(platform.GetGraphicsDevice().GetMetrics().drawCalls, 0);
}

TEST_F(Rendering, ScreenSpritesThatMultiplyTheSameAreaAreDrawnAsOne) {
    static constexpr BlendState kMultiply{Blend::DestinationColor, Blend::InverseDestinationAlpha};
    const auto drawCalls = [this] { return platform.GetGraphicsDevice().GetMetrics().drawCalls; };
    Place<RectangleNode>({160, 90}, Color(200, 100, 40))->SetSize(320, 180);
    const auto place = [this](Color color) {
        const auto tint = Place<ScreenSpriteNode>({0, 0}, MakeRegion(8, 4, color));
        tint->SetScale(40, 45);
        tint->SetBlendState(&kMultiply);
        return tint;
    };
    place(Color::Gray);
    const auto second = place(Color(255, 128, 0));
    Draw();
    EXPECT_TRUE(IsNear(Draw().At(100, 100), {100, 25, 0}));
    EXPECT_EQ(drawCalls(), 1) << "the product over the cleared background";

    second->SetColor(Color(128, 255, 255));
    EXPECT_TRUE(IsNear(Draw().At(319, 179), {50, 25, 0})) << "a new product";

    second->SetScale(20, 45);
    const Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(100, 100), {50, 25, 0}));
    EXPECT_TRUE(IsNear(frame.At(200, 100), {100, 50, 20}));
    EXPECT_EQ(drawCalls(), 2) << "each over a part of its own";
}

TEST_F(Rendering, AScreenTintOverADrawnCoverIsFoldedIntoTheNodesBeneathIt) {
    static constexpr BlendState kMultiply{Blend::DestinationColor, Blend::InverseDestinationAlpha};
    static constexpr BlendState kDarken{Blend::DestinationColor, Blend::Zero, Blend::Zero, Blend::One};
    // Where a target has an alpha channel, the tint lets through what this makes transparent.
    static constexpr BlendState kCutOut{Blend::DestinationColor, Blend::Zero};
    // What it brightens may reach white, where a tint over it would still darken.
    static constexpr BlendState kBrighten{Blend::DestinationColor, Blend::One};
    const auto drawCalls = [this] { return platform.GetGraphicsDevice().GetMetrics().drawCalls; };
    const auto placeAt = [&](float depth, Vector2 position, const TextureRegionPtr& region) {
        const auto node = Place<SpriteNode>(position, region);
        node->SetDepth(depth);
        return node;
    };
    placeAt(-3, {160, 90}, MakeRegion(320, 180, Color(200, 100, 40)));
    placeAt(-2, {50, 50}, MakeRegion(8, 8))->SetAlpha(0.5f);
    const auto darken = placeAt(-2, {250, 50}, MakeRegion(8, 8, Color::Gray));
    darken->SetBlendState(&kDarken);
    placeAt(1, {160, 150}, MakeRegion(8, 8, Color::Lime));
    // Its left half takes half the blue, its top right quarter half the red, its bottom right one half the
    // red and the green.
    Image picture(8, 4, Color(128, 255, 255));
    for (int y = 0; y < picture.height; ++y) std::fill_n(&picture.At(0, y), 4, Color(255, 255, 128));
    for (int y = 2; y < picture.height; ++y) std::fill_n(&picture.At(4, y), 4, Color(128, 128, 255));
    const auto tint = Place<ScreenSpriteNode>({0, 0}, MakeRegion(picture));
    tint->SetScale(40, 45);
    tint->SetBlendState(&kMultiply);

    const auto expectTinted = [this](std::string_view how) {
        const Image frame = Draw();
        EXPECT_TRUE(IsNear(frame.At(20, 100), {200, 100, 20})) << how;
        EXPECT_TRUE(IsNear(frame.At(300, 30), {100, 100, 40})) << how;
        EXPECT_TRUE(IsNear(frame.At(300, 150), {100, 50, 40})) << how;
        EXPECT_TRUE(IsNear(frame.At(50, 50), {228, 178, 74})) << how << ": half white";
        EXPECT_TRUE(IsNear(frame.At(250, 50), {50, 50, 20})) << how << ": darkened";
        EXPECT_TRUE(IsNear(frame.At(160, 150), Color::Lime)) << how << ": above the tint";
    };
    Draw();  // makes the picture that the sprites read the tint from
    expectTinted("folded");
    EXPECT_EQ(drawCalls(), 4) << "the cover, the half white, the darkened and the green square";

    // A node that draws by itself may blend in any way, so the tint is drawn; the picture is the same.
    const auto own = Place<ScreenSpriteNode>({300, 170}, MakeRegion(4, 4, Color::Red));
    own->SetDepth(-1);
    expectTinted("drawn");
    EXPECT_EQ(drawCalls(), 6);
    own->SetParent(nullptr);

    darken->SetBlendState(&kBrighten);
    EXPECT_TRUE(IsNear(Draw().At(250, 50), {128, 150, 60})) << "red brightened to white, then halved";
    EXPECT_EQ(drawCalls(), 5) << "a blend that the tint cannot go into";
    darken->SetBlendState(&kCutOut);
    Draw();
    EXPECT_EQ(drawCalls(), 5) << "a blend that changes the target's opacity";
    darken->SetBlendState(&kDarken);

    // Two tints are folded as their product.
    const auto second = Place<ScreenSpriteNode>({0, 0}, MakeRegion(8, 4, Color::Gray));
    second->SetScale(40, 45);
    second->SetBlendState(&kMultiply);
    Draw();
    const Image frame = Draw();
    EXPECT_TRUE(IsNear(frame.At(20, 100), {100, 50, 10}));
    EXPECT_TRUE(IsNear(frame.At(300, 30), {50, 50, 20}));
    EXPECT_EQ(drawCalls(), 4) << "once the product is made";
}

TEST_F(Rendering, RectanglesTilesAndPolygons) {
    const auto ground = Place<TextureNode>({0, 0});
    ground->SetTexture(
        MakeRegion(Inlaid(Image(16, 16, Color::Gray), {0, 0, 1, 16}, Color::Green))->GetTexture());
    Place<RectangleNode>({50, 50}, Color::Blue)->SetSize(20, 10);
    Place<RectangleNode>({50, 50}, Color::Red, 2)->SetSize(20, 10);
    const auto polygon = Place<PolygonNode>({100, 100});
    polygon->SetPolygon(std::make_shared<Polygon>(std::vector<Vector2>{{0, 0}, {30, 0}, {30, 10}, {0, 10}}));
    polygon->SetColor(Color::Yellow);
    polygon->SetRotationDegrees(90);
    view.GetCamera().SetX(160 - 19);

    const Image frame = Draw();
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{59, 45, 20, 10}));
    EXPECT_EQ(FindArea(frame, Color::Blue), (Rectangle{61, 47, 16, 6}));
    EXPECT_EQ(FindArea(frame, Color::Yellow), (Rectangle{109, 100, 10, 30}));
    EXPECT_EQ(FindArea(frame, Color::Green), (Rectangle{2, 0, 305, 180}));
    EXPECT_TRUE(FindArea(frame, Color::Black).IsEmpty());
}

TEST_F(Rendering, ASpriteThatAsksForItReadsItsNearestTexelAndStartsABatchOfItsOwn) {
    // Red and blue texels side by side, each drawn eight pixels wide.
    const auto region = MakeRegion(Inlaid(Image(2, 1, Color::Red), {1, 0, 1, 1}, Color::Blue));
    const auto smooth = Place<SpriteNode>({40, 40}, region);
    smooth->SetUniformScale(8);
    const Image blended = Draw();
    const Rectangle smoothRed = FindArea(blended, Color::Red);
    EXPECT_LT(smoothRed.width, 8) << "linear filtering blends the texels towards the middle";

    const auto sharp = Place<SpriteNode>({140, 40}, region);
    sharp->SetUniformScale(8);
    sharp->SetSamplerState(SamplerState::PointClamp);
    const Image frame = Draw();
    EXPECT_EQ(platform.GetGraphicsDevice().GetMetrics().drawCalls, 2)
        << "another way of reading texels needs another batch";
    const Rectangle right{100, 0, 220, 180};
    const Rectangle red = FindArea(frame, Color::Red, right);
    const Rectangle blue = FindArea(frame, Color::Blue, right);
    EXPECT_EQ(red.width, 8);
    EXPECT_EQ(blue.width, 8);
    EXPECT_EQ(red.GetRight(), blue.x);
    EXPECT_EQ(FindArea(frame, Color::Red, Rectangle{0, 0, 100, 180}), smoothRed)
        << "the first sprite is as it was";
}

TEST_F(Rendering, TextScalesAboutItsPositionButIgnoresItsParentsScale) {
    const auto text = PlaceText({0, 0}, "ab");
    const auto parent = Place<DisplayNode>({100, 50});
    parent->SetUniformScale(3);
    text->SetParent(parent);
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{100, 50, 15, 20}));

    text->SetUniformScale(2);
    Place<SpriteNode>({10, 10}, MakeRegion(4, 4, Color::Red));
    const Image frame = Draw();
    EXPECT_EQ(FindArea(frame, Color::White), (Rectangle{100, 50, 30, 40}));
    EXPECT_EQ(FindArea(frame, Color::Red), (Rectangle{8, 8, 4, 4}));
}

TEST_F(Rendering, TextIsAlignedInItsBoxAndAppliesItsAlphaTwice) {
    const auto text = PlaceText({100, 50}, "ab");
    text->SetSize(40, 50);
    text->SetAlignment(TextAlignment::Far, TextAlignment::Centre);
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{125, 65, 15, 20}));

    text->SetColor(Color(255, 255, 255, 10));
    text->SetAlpha(0.5f);
    EXPECT_EQ(text->GetTint(), Color(127, 127, 127, 63));

    EXPECT_THROW(text->SetFont("absent"), ContentLoadError);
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
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{92, 47, 4, 6}));
    text->SetFlipHorizontally(true);
    EXPECT_EQ(FindArea(Draw(), Color::White), (Rectangle{104, 47, 4, 6}));
}

TEST_F(Rendering, ViewsDrawByOrderAndLeaveWhenDestroyed) {
    Place<SpriteNode>({160, 90}, MakeRegion(8, 8, Color::Red));
    {
        SceneView other("other", platform.GetGraphicsDevice());
        other.GetRoot().Add<SpriteNode>(MakeRegion(8, 8, Color::Blue));
        graphics.AddView(&other);
        EXPECT_THROW(graphics.AddView(&other), std::logic_error);
        EXPECT_EQ(Draw().At(160, 90), Color::Blue);
        view.SetDrawOrder(1);
        EXPECT_EQ(Draw().At(160, 90), Color::Red);
    }
    EXPECT_FALSE(graphics.HasView("other"));
    view.SetEnabled(false);
    EXPECT_EQ(Draw().At(160, 90), Color::Black);
}

TEST_F(Rendering, OneCaptureAtATimeGetsTheNextFrame) {
    Place<SpriteNode>({10, 10}, MakeRegion(4, 4, Color::Red));
    for (int round = 0; round < 2; ++round) {
        const auto first = graphics.CaptureScreenAsync();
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
    for (const auto& region : {red, MakeRegion(8, 8), red}) Place<SpriteNode>({50, 50}, region);

    PerformanceOverlay& overlay = *EngineServices::PerformanceOverlay;
    overlay.SetOverlayEnabled(true);
    EXPECT_EQ(Draw().At(2, 2), Color::Red);
    game.Step();
    EXPECT_EQ(Draw().At(2, 2), Color::Cyan);
    overlay.ResetFrameCounters();
    EXPECT_EQ(overlay.GetBatchCount(), 3);
    EXPECT_EQ(overlay.GetItemCount(), 4);
}

TEST(FrameRateCounter, ShowsTheLastHalfSecondFiveTimesASecond) {
    FrameRateCounter counter;
    for (int i = 0; i < 300; ++i) counter.AddSample(1 / 60.0f);
    EXPECT_NEAR(counter.GetFrameRate(), 60, 0.01);
    counter.AddSample(0.1f);
    EXPECT_NEAR(counter.GetFrameRate(), 60, 0.01);
    for (int i = 0; i < 5; ++i) counter.AddSample(0.1f);
    EXPECT_NEAR(counter.GetFrameRate(), 10, 0.01);
}

}  // namespace
}  // namespace engine

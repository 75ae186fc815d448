/*
 * Runs the GUI's view over a small game picture and checks the pixels, the GL state, the GL object
 * counts and the timing of its ticks. Game updates passed to the view trigger the controller's
 * ticks, in which the scene is updated and rendered to a layer; Draw then lays that layer over the
 * game's frame. Update method two ticks from a thread of its own instead, through work queued for
 * the main thread, so those tests have to pump it. UpdateProxy is also tested alone, with its
 * sleep replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/main_thread.hpp"
#include "bubble_fixture.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "publisher/bubblegui/gl/opengl_view_controller.hpp"
#include "publisher/bubblegui/gl/update_proxy.hpp"
#include "publisher/bubblegui/scene/plain_scene_node.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"
#include "publisher/bubblegui/sprite/sprite.hpp"
#include "support/framework/pixels.hpp"

namespace bubblegui {
namespace {

using support::IsNear;
using testing::BubbleFixture;

// The view is twice the back buffer's size in points.
constexpr Vector2 kPoints(320, 180);

/// A square sprite of a picture, centred on a scene point.
class SquareNode : public PlainSceneNode {
public:
    SquareNode(GuiResources& resources, const Image& image, Point2f centre, float halfSide)
        : sprite_(Sprite::FromImage(resources, {TextureKind::ThemeImage, "square", 0}, image)) {
        SetPosition(centre);
        // Column-major: elements 0 and 5 scale, 12 and 13 move. Half the side is the scale because
        // the sprite's quad reaches from -1 to 1. The matrix is set only here, so a later
        // SetPosition would not move the picture.
        Matrix4 matrix = Matrix4::Identity();
        matrix.m[0] = matrix.m[5] = halfSide;
        matrix.m[12] = centre.x;
        matrix.m[13] = centre.y;
        sprite_->SetMatrix(matrix);
    }

    void DrawWithProjection(const float* projection, bool changed) override {
        if (sprite_) sprite_->DrawWithProjection(projection, changed);
    }
    // Passes the scene's shutdown on to the sprite, which holds GL objects that must be released
    // while the context is there.
    void Shutdown() override {
        if (sprite_) sprite_->Shutdown();
    }

    std::unique_ptr<Sprite> sprite_;
};

/// Updates and draws a scene as the bubbles' controller does.
class SceneController : public OpenGLViewController {
public:
    SceneController(GraphicsDevice& device, GuiResources& resources) : OpenGLViewController(Json::object()) {
        SetView(std::make_unique<OpenGLView>(device, kPoints));
        // Points into the view, so the resources may be drawn with only as long as this controller
        // keeps that view. Through it the sprites' extents reach the view that lays the layer over
        // the game.
        resources.drawnArea = &GetView()->GetDrawnArea();
    }

    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
        // The span is given twice, in seconds and in thirtieths: a tick of 1/30 s passes 1 as the
        // second value, one of 0.05 s passes 1.5.
        scene.UpdateWithTimestep(GetTimeSinceLastUpdate(), GetTimeSinceLastUpdate() * 30);
        GetView()->UpdateWithTimestep(GetTimeSinceLastUpdate(), GetTimeSinceLastUpdate() * 30);
    }
    void DrawInRect(OpenGLView& view, const RectF& bounds) override {
        ++draws;
        glClear(GL_COLOR_BUFFER_BIT);
        // The origin is at the bottom left with y upwards, so a scene point 40 above the bottom
        // lies 140 below the top.
        const Matrix4 projection = Matrix4::Orthographic(0, bounds.size.x, 0, bounds.size.y, -1024, 1024);
        // The exchange tells the nodes of a new projection once and then clears the flag;
        // OnSetupView raises it again.
        scene.DrawWithProjection(projection.Data(), std::exchange(projectionChanged_, false));
        (void)view;
    }
    void OnSetupView() override { projectionChanged_ = true; }

    Scenegraph scene;
    int updates = 0;
    int draws = 0;
    std::function<void()> onUpdate;

private:
    bool projectionChanged_ = true;
};

class GlView : public BubbleFixture {
protected:
    GlView() : controller(std::make_unique<SceneController>(device, resources)) {}

    /// The game's frame: a blue field with a white square in its top left.
    void DrawGame() {
        device.BeginFrame();
        device.Clear(Color::Blue);
        batch.Begin();
        batch.Draw(white, Rectangle{10, 10, 20, 20}, {}, Color::White);
        batch.End();
    }
    /// Game updates, then a game frame with the GUI over it.
    Image Frame(int updates = 2) {
        // Two game updates make one tick at the default interval. With 0 there is no tick, and the
        // layer shown is the one rendered last.
        for (int i = 0; i < updates; ++i) view().Update({});
        DrawGame();
        view().Draw(device);
        return platform.Capture();
    }
    OpenGLView& view() { return *controller->GetView(); }
    void AddSquare(Color color, Point2f centre, float halfSide) {
        controller->scene.AddNode(
            std::make_shared<SquareNode>(resources, Image(4, 4, color), centre, halfSide));
    }

    // The order of these members matters: the controller's initialiser uses `device`, and being
    // declared last the controller is destroyed first, before the device objects above it.
    GraphicsDevice& device = platform.GetGraphicsDevice();
    SpriteBatch batch{device};
    Texture2D white{device, Image(1, 1, Color::White)};
    std::unique_ptr<SceneController> controller;
};

/// Everything about GL's state that a pass could disturb.
std::vector<double> ReadGlState() {
    // Everything goes into one list of doubles so that two readings compare with a single ==. A
    // double holds each 32-bit integer exactly.
    std::vector<double> state;
    const auto integers = [&](GLenum name, int count) {
        GLint values[4] = {};
        glGetIntegerv(name, values);
        state.insert(state.end(), values, values + count);
    };
    const auto floats = [&](GLenum name, int count) {
        GLfloat values[4] = {};
        glGetFloatv(name, values);
        state.insert(state.end(), values, values + count);
    };
    integers(GL_FRAMEBUFFER_BINDING, 1);
    integers(GL_RENDERBUFFER_BINDING, 1);
    integers(GL_VIEWPORT, 4);
    floats(GL_COLOR_CLEAR_VALUE, 4);
    state.push_back(glIsEnabled(GL_BLEND));
    // The texture binding read here is that of whichever unit is active, so this must come before
    // the switch to unit 0 below.
    for (GLenum name :
         {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB,
          GL_BLEND_EQUATION_ALPHA, GL_CURRENT_PROGRAM, GL_ACTIVE_TEXTURE, GL_TEXTURE_BINDING_2D,
          GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT})
        integers(name, 1);
    state.push_back(glIsEnabled(GL_SCISSOR_TEST));
    integers(GL_SCISSOR_BOX, 4);
    glActiveTexture(GL_TEXTURE0);
    integers(GL_TEXTURE_BINDING_2D, 1);
    // Leaves unit 1 active, which is the state the test sets up. A caller with another unit active
    // would have it changed by this reading.
    glActiveTexture(GL_TEXTURE1);
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        GLint enabled = 0;
        GLint buffer = 0;
        GLint size = 0;
        void* pointer = nullptr;
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribPointerv(attribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        state.insert(state.end(), {double(enabled), double(buffer), double(size),
                                   double(reinterpret_cast<std::uintptr_t>(pointer))});
    }
    return state;
}

TEST_F(GlView, APassPutsBackEveryPieceOfGlStateItTouches) {
    // The first pass makes everything: the framebuffer, both programs, the quad and the texture.
    controller->scene.RegisterNodeClass("Square", [&](const Json&) {
        // The square is built by the scene's own factory; its texture and program exist before the
        // state is read.
        return std::make_shared<SquareNode>(resources, Image(3, 3, Color::Red), Point2f{160, 90}, 40);
    });
    controller->scene.CreateNodeOfClass("Square", true, {});

    // A state unlike anything the GUI sets, with a framebuffer of the game's own bound.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    // The attribute keeps the buffer bound at the time of glVertexAttribPointer, here the first.
    // The second is bound afterwards, so restoring the attribute and restoring the array binding
    // are two separate things to get right.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(1);
    glDisableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[0]);
    glViewport(1, 2, 3, 4);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glDisable(GL_BLEND);
    // Colour and alpha get different factors and equations, so putting back only one of each pair
    // would show.
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_DST_ALPHA, GL_ONE);
    glBlendEquationSeparate(GL_FUNC_SUBTRACT, GL_FUNC_ADD);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 7, 8);
    glUseProgram(0);
    // Neither value is GL's default of 4, so a pass that merely returned to the defaults would
    // fail.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    const std::vector<double> before = ReadGlState();

    // Counted after the test's own objects are made, so a difference below comes from the pass.
    // That proves the creation of the framebuffer and the rest falls within the comparison.
    const std::vector<int> objects = testing::CountGlObjects();
    view().Update({});
    view().Update({});  // a tick: an update and a render
    view().Draw(device);
    ASSERT_EQ(controller->draws, 1);
    ASSERT_NE(testing::CountGlObjects(), objects);
    EXPECT_EQ(ReadGlState(), before);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(2, buffers);
    glActiveTexture(GL_TEXTURE0);
    // The calls above went to GL directly, past the device, so it is reset before anything draws
    // with it again.
    device.ResetState();
}

TEST_F(GlView, LaysItsLayerOverTheGameTimesItsAlpha) {
    // Half a side of 40 points is 20 pixels: the square covers 60 to 100 across and 25 to 65 down.
    AddSquare(Color::Red, {160, 90}, 40);
    const Image frame = Frame();
    EXPECT_EQ(frame.At(80, 45), Color::Red);
    EXPECT_EQ(frame.At(100, 70), Color::Blue) << "beside the square the game shows";
    EXPECT_EQ(frame.At(15, 15), Color::White);

    view().SetAlpha(0.5f);
    // No tick runs, so the new alpha must act when the finished layer is laid over the game, not
    // when the scene is rendered.
    const Image faded = Frame(0);
    EXPECT_TRUE(IsNear(faded.At(80, 45), {128, 0, 127})) << "half red over half blue";
    EXPECT_EQ(faded.At(100, 70), Color::Blue) << "the transparent layer darkens nothing";
}

TEST_F(GlView, TranslucentSpritesBlendByTheirAlphaOnceMore) {
    // A premultiplied texel is blended by its alpha again, so half red shows at a quarter.
    AddSquare(Color(128, 0, 0, 128), {160, 90}, 40);
    const Image frame = Frame();
    // Red is 128 * 128 / 255 = 64. The layer's alpha comes out at a quarter as well, which leaves
    // 255 - 64 = 191 of the blue.
    EXPECT_TRUE(IsNear(frame.At(80, 45), {64, 0, 191}));
}

TEST_F(GlView, TheGamesPictureIsUnchangedOnceTheLayerIsHidden) {
    DrawGame();
    const Image game = platform.Capture();
    AddSquare(Color::Red, {20, 20}, 30);  // over the game's white square
    const Image shown = Frame();
    EXPECT_NE(shown.pixels, game.pixels);

    view().SetAlpha(0);
    const int draws = controller->draws;
    // This Frame makes the second tick; the first came with `shown`. The draw count stays where it
    // was while the update count reaches 2.
    EXPECT_EQ(Frame().pixels, game.pixels);
    EXPECT_EQ(controller->draws, draws) << "hidden, it renders nothing";
    EXPECT_EQ(controller->updates, 2) << "but its scene goes on";
}

TEST_F(GlView, HiddenFromTheStartItMakesNoGlObjects) {
    const std::vector<int> before = testing::CountGlObjects();
    view().SetAlpha(0);
    AddSquare(Color::Red, {20, 20}, 30);
    // Taken after the square exists, since its sprite makes a texture and a program at once. The
    // view's own objects are then the only ones that could still appear.
    const std::vector<int> withSquare = testing::CountGlObjects();
    DrawGame();
    const Image game = platform.Capture();
    EXPECT_EQ(Frame(10).pixels, game.pixels);
    EXPECT_EQ(controller->draws, 0);
    EXPECT_EQ(testing::CountGlObjects(), withSquare) << "no framebuffer, no program for laying over";
    EXPECT_NE(withSquare, before) << "the square's own texture and program";
}

TEST_F(GlView, OnlyTheDrawnPartIsLaidOverUnlessTheGreyLayerShows) {
    AddSquare(Color::Red, {40, 40}, 10);  // pixels 15 to 25 from the left, 65 to 75 from the top
    Frame();
    const DrawnArea& area = view().GetDrawnArea();
    ASSERT_FALSE(area.IsEmpty());
    // The area is in clip space. The left edge at 30 of 320 points gives 30 / 320 * 2 - 1 =
    // -0.8125, the top edge at 50 of 180 gives -0.4444.
    EXPECT_NEAR(area.GetMinimum().x, -0.8125, 1e-4);
    EXPECT_NEAR(area.GetMaximum().y, -0.4444, 1e-4);

    view().SetBackgroundLayerEnabled(true);
    view().SetTargetBackgroundColour({0, 0, 0, 0.5f});
    Image frame;
    // Each Frame is one tick and closes a fifth of the gap to the target, so after 60 nothing
    // visible remains of it.
    for (int tick = 0; tick < 60; ++tick) frame = Frame();
    EXPECT_TRUE(IsNear(frame.At(150, 5), {0, 0, 128})) << "the whole screen greys";
    // The sprites lie above the grey, so the red is not dimmed.
    EXPECT_EQ(frame.At(20, 70), Color::Red);
}

TEST_F(GlView, TurnsBackBufferPixelsIntoPoints) {
    // Both axes are simply doubled; y is not turned over.
    EXPECT_EQ(view().ToViewPoint({80, 90}), (Point2f{160, 180}));
    EXPECT_FLOAT_EQ(view().GetPixelsPerPoint(), 0.5f);
}

TEST_F(GlView, TicksThirtyTimesASecondAndRendersWhilePaused) {
    // Sixty game updates stand for one second, and the default interval of 2 makes that 30 ticks.
    for (int update = 0; update < 60; ++update) view().Update({});
    EXPECT_EQ(controller->updates, 30);
    EXPECT_EQ(controller->draws, 30);

    controller->SetPaused(true);
    for (int update = 0; update < 60; ++update) view().Update({});
    EXPECT_EQ(controller->updates, 30);
    EXPECT_EQ(controller->draws, 60) << "a paused scene is still shown";

    controller->SetPaused(false);
    // Counted in sixtieths of a second: 3 / 60 is 0.05 s, and 60 updates then give 20 ticks, from
    // 30 to 50.
    controller->SetFrameInterval(3);
    EXPECT_DOUBLE_EQ(controller->GetTimeSinceLastUpdate(), 0.05);
    for (int update = 0; update < 60; ++update) view().Update({});
    EXPECT_EQ(controller->updates, 50);

    controller->StopUpdateAndRender();
    for (int update = 0; update < 60; ++update) view().Update({});
    EXPECT_EQ(controller->updates, 50);
    controller->SetUpdateMethod(7);
    controller->StartUpdateAndRender();
    for (int update = 0; update < 60; ++update) view().Update({});
    EXPECT_EQ(controller->updates, 50) << "no such update method runs nothing";
}

TEST_F(GlView, UpdateMethodTwoTicksFromItsOwnThreadOnTheMainThreadAndStopsCleanly) {
    using Clock = std::chrono::steady_clock;
    // Game updates as fast as they come: with this method they must not tick.
    const auto run = [&](std::chrono::milliseconds length) {
        // Pumping runs the queued ticks on this thread; without it none would happen however long
        // the wait. The game updates are passed in as well, so any tick they caused would push the
        // counts over the limit.
        const auto end = Clock::now() + length;
        while (Clock::now() < end) {
            view().Update({});
            MainThread::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> tickThreads;
    // Records which thread each tick runs on. The controller is destroyed before the test ends, so
    // the callback never outlives the list.
    controller->onUpdate = [&] { tickThreads.push_back(std::this_thread::get_id()); };

    const struct {
        std::uint8_t frameInterval;
        int perSecond;
    } rates[] = {{2, 30}, {4, 15}};
    controller->SetUpdateMethod(2);
    for (const auto& rate : rates) {
        SCOPED_TRACE(rate.frameInterval);
        controller->SetFrameInterval(rate.frameInterval);
        const int before = controller->updates;
        run(std::chrono::seconds(1));
        const int ticks = controller->updates - before;
        // Each tick is followed by a whole interval's sleep, so a second holds at most one more.
        EXPECT_LE(ticks, rate.perSecond + 1);
        // The lower bound allows a fifth for slow scheduling: 24 of 30 ticks, and 12 of 15.
        EXPECT_GE(ticks, rate.perSecond * 8 / 10);
    }
    EXPECT_TRUE(std::ranges::all_of(tickThreads, [&](std::thread::id id) { return id == mainThread; }));

    // Ticks that the thread queued before the stop are dropped with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    controller->StopUpdateAndRender();
    EXPECT_FALSE(controller->IsUpdating());
    const int stopped = controller->updates;
    // Keeps pumping after the stop, so a tick still in the queue would run and be counted.
    run(std::chrono::milliseconds(300));
    EXPECT_EQ(controller->updates, stopped);
    EXPECT_GT(CountLogLines("Waiting for GUI thread to finish"), 0);

    // A GUI torn down while its thread runs waits for the thread and leaves nothing queued behind.
    controller->StartUpdateAndRender();
    run(std::chrono::milliseconds(200));
    EXPECT_GT(controller->updates, stopped);
    // Unpumped, so the thread can leave a tick waiting in the queue when the controller goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    controller.reset();
    // A tick left behind would now run against the destroyed controller.
    MainThread::Pump();
}

TEST(UpdateProxy, TheThreadSleepsAWholeIntervalAfterEachTickHasRunNeverBefore) {
    struct Counter final : UpdateProxyDelegate {
        void DoUpdate() override { ++updates; }
        // Atomic because DoUpdate counts on the main thread while the sleep callback reads on the
        // proxy's own.
        std::atomic<int> updates = 0;
    };
    // Declared before the proxy, as are the mutex and the lists, because the proxy's thread uses
    // them until it is stopped.
    Counter counter;
    std::mutex mutex;
    std::vector<int> ticksBeforeSleep;
    std::vector<double> sleeps;
    UpdateProxy proxy(&counter, 1, 2);
    proxy.StopUpdating();
    // Set while the proxy is stopped, so no thread is running that could be calling the old
    // function.
    proxy.SetSleep([&](double seconds) {
        const std::lock_guard lock(mutex);
        ticksBeforeSleep.push_back(counter.updates);
        sleeps.push_back(seconds);
    });
    proxy.SetUpdateMethod(2);
    proxy.StartUpdating(3);
    // The sleep returns at once, so only waiting for each tick keeps them apart.
    for (int pump = 0; pump < 20000 && counter.updates < 5; ++pump) {
        // The loop ends at five ticks, or after 20000 rounds of at least 50 microseconds, so a
        // proxy that never ticks fails the test instead of hanging it.
        MainThread::Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    proxy.StopUpdating();
    // Runs whatever the thread had queued, so the count is final before it is read.
    MainThread::Pump();

    const int ticks = counter.updates;
    ASSERT_GE(ticks, 5);
    const std::lock_guard lock(mutex);
    // One sleep after each tick, and at most one more, while the stop was waited for.
    ASSERT_GE(std::ssize(ticksBeforeSleep), ticks);
    ASSERT_LE(std::ssize(ticksBeforeSleep), ticks + 1);
    for (int sleep = 0; sleep < std::ssize(ticksBeforeSleep); ++sleep) {
        // The first sleep must see one tick, the second two. With 5 ticks and 6 sleeps the values
        // are 1, 2, 3, 4, 5, 5, the last being the extra sleep.
        EXPECT_EQ(ticksBeforeSleep[sleep], std::min(sleep + 1, ticks)) << sleep;
        EXPECT_DOUBLE_EQ(sleeps[sleep], 3 / 60.0);
    }
}

TEST_F(GlView, WarnsOfATickTenTimesLaterThanExpected) {
    double now = 100;
    // The clock is read from a local, so lateness is exact and the test never waits.
    controller->SetClock([&] { return now; });
    // Both updates see the same time: together they make one tick, `seconds` after the one before.
    const auto tick = [&](double seconds) {
        now += seconds;
        view().Update({});
        view().Update({});
    };
    tick(1.0 / 30);
    // Ten times the expected 1/30 s is 0.333 s, so 0.33 stays just below the limit and 0.34 passes
    // it.
    tick(0.33);
    EXPECT_EQ(CountLogLines("longer than expected"), 0);
    tick(0.34);
    EXPECT_EQ(CountLogLines("longer than expected"), 1);
    EXPECT_EQ(controller->updates, 3) << "the late tick is processed as any other";

    controller->StopUpdateAndRender();
    // If the time were still measured from the last tick, the next would seem over five seconds
    // late and log a second warning.
    now += 5;
    controller->StartUpdateAndRender();
    tick(1.0 / 30);
    EXPECT_EQ(CountLogLines("longer than expected"), 1) << "a restart measures from itself";
}

TEST_F(GlView, EasesItsBackgroundColourOnlyWhileTheLayerIsEnabled) {
    OpenGLView& layer = view();
    layer.SetTargetBackgroundColour({0, 0, 0, 0});
    // The view is stepped directly here, with no game updates, so each call is exactly one step of
    // easing.
    layer.UpdateWithTimestep(1.0 / 30, 1);
    layer.SetTargetBackgroundColour({0, 0, 0, 1});
    layer.UpdateWithTimestep(1.0 / 30, 1);
    EXPECT_EQ(layer.GetCurrentBackgroundColour().alpha, 0) << "disabled";

    layer.SetBackgroundLayerEnabled(true);
    // Each step covers a fifth of what is left: 0.2 first, then 0.2 + 0.8 * 0.2 = 0.36.
    layer.UpdateWithTimestep(1.0 / 30, 1);
    EXPECT_FLOAT_EQ(layer.GetCurrentBackgroundColour().alpha, 0.2f);
    layer.UpdateWithTimestep(1.0 / 30, 1);
    EXPECT_FLOAT_EQ(layer.GetCurrentBackgroundColour().alpha, 0.36f);
    // Counts the steps until the call reports that nothing is left to ease. Shrinking by a fifth
    // each time, the remaining 0.64 needs about 29 steps to fall below 0.001.
    int steps = 0;
    while (layer.UpdateBackgroundColourWithTimestep(1.0 / 30, 1)) ++steps;
    EXPECT_GT(steps, 10);
    EXPECT_NEAR(layer.GetCurrentBackgroundColour().alpha, 1, 0.001);
}

TEST_F(GlView, DestroyingTheGuiLeavesNoGlObjectBehind) {
    const std::vector<int> before = testing::CountGlObjects();
    {
        // Has its own resources, declared before the controller because the controller and its
        // nodes use them. Both are gone at the closing brace, before the objects are counted
        // again.
        GuiResources gui;
        auto other = std::make_unique<SceneController>(device, gui);
        for (int i = 0; i < 3; ++i) {
            other->scene.AddNode(
                std::make_shared<SquareNode>(gui, Image(4, 4, Color::Red), Point2f{50.0f * i, 50}, 10));
        }
        // Two ticks and a Draw, so the view has made its own objects too and not just the squares
        // theirs.
        for (int update = 0; update < 4; ++update) other->GetView()->Update({});
        other->GetView()->Draw(device);
        // Vectors compare element by element, so this asks that the first kind whose count differs
        // has grown.
        EXPECT_GT(testing::CountGlObjects(), before);
        other.reset();
    }
    EXPECT_EQ(testing::CountGlObjects(), before);
}

}  // namespace
}  // namespace bubblegui

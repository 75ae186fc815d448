/*
 * Covers the engine's start and shutdown, the service registry, triggers with their conditions and
 * actions, and the pixel densities of devices. Much of it concerns order: how services start, how
 * they are disposed, how conditions are asked and how actions run. Several tests change a
 * collection from inside a callback while it is being walked. Those that need a running engine use
 * the Registry fixture or build a game themselves.
 */
#include "engine/core/engine_services.hpp"

#include <string>
#include <vector>

#include "base/frame_disposal.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/device_info.hpp"
#include "engine/core/disposable_tracker.hpp"
#include "engine/core/engine_exceptions.hpp"
#include "engine/core/service_registry.hpp"
#include "engine/core/triggers/keyed_registry.hpp"
#include "engine/core/type_name.hpp"
#include "engine/timing/scheduler.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

using Names = std::vector<std::string>;

/// A service that runs a function when it is disposed.
template <int Kind>
struct Part : IService {
    explicit Part(std::function<void()> action = [] {}) : onDispose(std::move(action)) {}
    void Dispose() override { onDispose(); }
    std::function<void()> onDispose;
};

TEST(EngineServices, StartsTheServicesInOrderAndCanDoSoAgainAfterShutdown) {
    const support::HeadlessPlatform platform;
    // The second run starts in the same process, so global state left over from the first would
    // show up here.
    for (int run = 0; run < 2; ++run) {
        // Declared outside the game's scope so that it is destroyed after the engine, when there
        // is no scheduler left to unregister from.
        Subscription timerThatOutlivesTheEngine;
        int disposals = 0;
        {
            support::EngineGame game;
            std::string order;
            for (const auto& component : game.GetComponents()) {
                const GameComponent& service = *component;
                // sizeof counts the terminating null, so sizeof "engine:" is 8, exactly the length
                // of the prefix "engine::". The plus sign marks services that are enabled.
                order += GetTypeName(typeid(service)).substr(sizeof "engine:") +
                         (service.IsEnabled() ? "+ " : " ");
            }
            EXPECT_EQ(
                order,
                "KeyedRegistry ContentScope AssetCache BitmapFontManager TextureCache TextureAtlasManager "
                "LayoutLibrary AnimationLibrary LocalizationManager DisposableTracker Scheduler+ "
                "InputManager+ SceneManager+ AnimationManager+ UiHost+ GraphicsUtility+ "
                "PerformanceOverlay+ AudioManager ");
            // Scheduler is the eleventh name in the list above, hence index 10.
            EXPECT_EQ(EngineServices::Scheduler, game.GetComponents()[10].get());

            // The test keeps no pointer to this registry, yet shutdown must dispose it and its
            // part exactly once.
            ServiceRegistry::Create()->Emplace<Part<0>>([&] { ++disposals; });
            timerThatOutlivesTheEngine = EngineServices::Scheduler->Every(kFixedStep, [] {});
            game.Step(2);
            game.StepDraw();
        }
        EXPECT_EQ(disposals, 1);
        // Shutdown itself has to disconnect the timer, because the subscription is still alive at
        // this point.
        EXPECT_FALSE(timerThatOutlivesTheEngine.IsConnected());
        EXPECT_EQ(EngineServices::Game, nullptr);
        EXPECT_EQ(EngineServices::UiHost, nullptr);
        EXPECT_EQ(AudioManager::Instance, nullptr);
    }
}

using Registry = support::EngineTest;

TEST_F(Registry, KeepsOneServicePerExactType) {
    struct Special : Part<0> {};
    const auto registry = ServiceRegistry::Create();
    // The pointer's static type is Part<0>, but the object is filed under its dynamic type. A
    // lookup by the base type therefore finds nothing.
    const std::shared_ptr<Part<0>> special = std::make_shared<Special>();
    registry->Register(special);
    EXPECT_EQ(registry->Get<Special>(), special.get());
    EXPECT_EQ(registry->Get<Part<0>>(), nullptr);

    EXPECT_THROW(registry->Emplace<Special>(), ServiceRegistryException);
    // The refused second service must not have displaced the first.
    EXPECT_EQ(registry->Get<Special>(), special.get());

    // Naming the type explicitly files the object under Part<0> instead, so it does not clash with
    // the Special already there.
    const Special& second = registry->Register<Part<0>>(std::make_shared<Special>());
    EXPECT_EQ(registry->Get<Part<0>>(), &second);
    EXPECT_EQ(registry->GetCount(), 2);
}

// The first service disposed meddles with everything: it disposes the other registry, removes a
// sibling and disposes its own registry again. Each part must still be reported once.
TEST_F(Registry, DisposesEachServiceOnceInOrderWhateverTheyDoMeanwhile) {
    Names disposed;
    ServiceRegistry& first = *ServiceRegistry::Create();
    ServiceRegistry& second = *ServiceRegistry::Create();
    const std::weak_ptr<ServiceRegistry> watched = first.weak_from_this();
    first.Emplace<Part<0>>([&] {
        disposed.push_back("body");
        second.Dispose();
        first.Remove<Part<1>>();
        first.Dispose();
    });
    // Records whether the body can still be looked up while the view is being disposed. The
    // expected "view" means that it can.
    first.Emplace<Part<1>>([&] { disposed.push_back(first.Get<Part<0>>() ? "view" : "view without body"); });
    first.Emplace<Part<2>>([&] { disposed.push_back("sound"); });
    second.Emplace<Part<0>>([&] { disposed.push_back("trailer"); });

    EngineServices::DisposableTracker->DisposeAll();

    // The trailer comes second because the body disposes its registry from within its own Dispose,
    // before the view has its turn.
    EXPECT_EQ(disposed, (Names{"body", "trailer", "view", "sound"}));
    EXPECT_EQ(first.GetCount(), 0);
    // The disposed registry is kept alive until the flush, which is what makes it valid to call
    // GetCount on the reference above.
    EXPECT_FALSE(watched.expired());
    FrameDisposal::Flush();
    EXPECT_TRUE(watched.expired());
}

TEST(Trigger, FiresOnceOrWheneverItsConditionsHold) {
    for (const bool once : {true, false}) {
        Trigger trigger("gate", once);
        // A trigger without conditions does not fire.
        EXPECT_FALSE(trigger.Evaluate());
        const auto open = std::make_shared<SwitchCondition>();
        trigger.AddCondition(open);

        std::string fired;
        for (const bool met : {false, true, true, false, true}) {
            open->SetMet(met);
            fired += trigger.Evaluate() ? 'x' : '-';
        }
        EXPECT_EQ(fired, once ? "-x---" : "-xx-x");
        // Successes in a row count as one firing: the repeating trigger answers yes three times in
        // "-xx-x", but the count is 2.
        EXPECT_EQ(trigger.GetFireCount(), once ? 1 : 2);
        // The switch is still on, so after the reset even the one-shot trigger can fire again.
        trigger.Reset();
        EXPECT_TRUE(trigger.Evaluate());
    }
}

TEST(Trigger, AsksByPriorityAndStopsAtTheFirstNo) {
    std::string asked;
    const auto ask = [&](char name, bool answer) {
        asked += name;
        return answer;
    };
    Trigger trigger("gate", false);
    trigger.AddCondition(std::make_shared<DelegateCondition>(ask, 5, 'd', true));
    trigger.AddCondition(std::make_shared<DelegateCondition>(ask, 1, 'a', true));
    trigger.AddCondition(std::make_shared<DelegateCondition>(ask, 3, 'c', false));
    trigger.AddCondition(std::make_shared<DelegateCondition>(ask, 1, 'b', true));
    EXPECT_FALSE(trigger.Evaluate());
    // Lower numbers are asked first and equal ones in the order of addition: a and b at 1, then c
    // at 3. Since c says no, d at 5 is not asked.
    EXPECT_EQ(asked, "abc");

    // A new priority counts from the next addition on.
    const auto late = std::make_shared<DelegateCondition>(ask, 9, 'e', true);
    late->SetPriority(0);
    EXPECT_EQ(late->GetPriority(), 0);
    trigger.AddCondition(late);
    asked.clear();
    EXPECT_FALSE(trigger.Evaluate());
    // With priority 0 the late condition goes ahead of a and b. At its original 9 it would have
    // come after c and not been asked.
    EXPECT_EQ(asked, "eabc");
}

TEST(Trigger, KeepsTheLatestResultUntilItIsReset) {
    Trigger trigger("gate", false);
    const auto open = std::make_shared<SwitchCondition>(true);
    trigger.AddCondition(open);
    // Meeting the condition is not enough; the result changes when the trigger is evaluated.
    EXPECT_FALSE(trigger.GetLastResult());
    EXPECT_TRUE(trigger.Evaluate());
    EXPECT_TRUE(trigger.GetLastResult());
    open->SetMet(false);
    EXPECT_FALSE(trigger.Evaluate());
    EXPECT_FALSE(trigger.GetLastResult());
    open->SetMet(true);
    trigger.Evaluate();
    // The trigger was already repeatable, yet setting it again clears the last result and the fire
    // count.
    trigger.SetRepeatable(true);
    EXPECT_FALSE(trigger.GetLastResult());
    EXPECT_EQ(trigger.GetFireCount(), 0);
    EXPECT_TRUE(trigger.IsRepeatable());
    trigger.SetName("door");
    EXPECT_EQ(trigger.GetName(), "door");
    EXPECT_EQ(trigger.GetConditions().size(), 1u);
}

TEST(Trigger, AnActionKeepsItsFunctionAndArgumentsReadable) {
    std::string said;
    const DelegateAction<std::string, int> action(
        [&](const std::string& word, int times) {
            for (int i = 0; i < times; ++i) said += word;
        },
        "go", 2);
    EXPECT_EQ(action.GetArgument<0>(), "go");
    EXPECT_EQ(action.GetArgument<1>(), 2);
    // Calling the function directly uses the arguments given here and leaves the stored ones
    // alone.
    action.GetFunction()("!", 1);
    EXPECT_EQ(said, "!");
    // The copy carries the function and both arguments. The function holds said by reference, so
    // the copy writes to the same string.
    std::make_shared<DelegateAction<std::string, int>>(action)->Execute();
    EXPECT_EQ(said, "!gogo");
}

TEST_F(Registry, RunsTriggersInOrderUntilAnActionClearsThem) {
    KeyedRegistry& triggers = *EngineServices::KeyedRegistry;
    Names run;
    const auto act = [&](const std::string& what) {
        run.push_back(what);
        // Empties the registry while EvaluateAll is walking it and one of its triggers is running
        // its actions.
        if (what == "clear") triggers.Clear();
    };
    for (const std::string name : {"first", "clear", "never"}) {
        Trigger& trigger = triggers.Register(name, false);
        trigger.AddCondition(std::make_shared<SwitchCondition>(true));
        trigger.AddAction(std::make_shared<DelegateAction<std::string>>(act, name));
        trigger.AddAction(std::make_shared<DelegateAction<std::string>>(act, "after " + name));
    }
    // The name alone decides: a different once flag does not make the key distinct.
    EXPECT_THROW(triggers.Register("first", true), DuplicateKeyException);

    triggers.EvaluateAll();
    // Clearing stops the rest of the current trigger as well as the later ones, so neither "after
    // clear" nor "never" appears.
    EXPECT_EQ(run, (Names{"first", "after first", "clear"}));
}

// The model decides and not just the width: two of the 1024 wide tablets differ, 163 against 132.
// An unrecognised machine gets 163 at any of the widths listed, even at 2048, where the tablets
// have 264 or 326.
TEST(DeviceInfo, KnowsHandheldDensitiesButNeverGivesThemToADesktop) {
    const struct {
        const char* machine;
        int width;
        int dpi;
    } cases[] = {
        {"iPad2,5", 1024, 163}, {"iPad2,1", 1024, 132},   {"iPad4,4", 2048, 326},
        {"iPad3,1", 2048, 264}, {"iPhone5,1", 1136, 326}, {"iPhone2,1", 480, 163},
        {"x86_64", 960, 163},   {"x86_64", 2048, 163},    {"", 1024, 163},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceInfo::GetScreenDpi(DeviceInfo::GetDeviceModel(c.machine), c.width), c.dpi)
            << c.machine;
    }
}

}  // namespace
}  // namespace engine

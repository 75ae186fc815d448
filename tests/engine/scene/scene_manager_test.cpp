/*
 * Drives the scene manager through updates and draws and compares the exact order of the calls its
 * scenes receive. The scenes append to one string owned by the fixture: L and X for loading and
 * unloading, + and - for activation, U and D for update and draw. An action planted in a scene
 * starts a switch or throws from inside one of those calls. Tests begin with `a` as the current
 * scene and the string empty.
 */
#include "engine/scene/scene_manager.hpp"

#include <functional>
#include <string>
#include <utility>

#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

/// Notes each call as its key and a letter, and runs a function once at one of them.
class NotingScene : public Scene {
public:
    NotingScene(const char* key, std::string& calls) : Scene(key), calls_(calls) {}

    void OnceAt(char call, std::function<void()> action) {
        actionCall_ = call;
        action_ = std::move(action);
    }

    bool loads = true;

private:
    bool LoadContent() override {
        Note('L');
        return loads;
    }
    void UnloadContent() override { Note('X'); }
    void OnActivated() override { Note('+'); }
    void OnDeactivated() override { Note('-'); }
    void Update(const GameTime&) override { Note('U'); }
    void Draw(const GameTime&) override { Note('D'); }

    void Note(char call) {
        calls_ += GetKey() + call + ' ';
        // The action is taken out before it runs, so it runs once even if it throws or leads back
        // to the same call. The note is already written, so calls caused by the action come after
        // it.
        if (call == actionCall_ && action_) std::exchange(action_, nullptr)();
    }

    std::string& calls_;
    char actionCall_ = 0;
    std::function<void()> action_;
};

class Scenes : public support::EngineTest {
protected:
    Scenes() {
        manager.SwitchTo(a, true);
        calls.clear();
    }
    // Runs before the members are destroyed, so the scenes can still write to `calls` during the
    // shutdown.
    ~Scenes() override { game.Shutdown(); }

    std::string RunFrame() {
        game.Step();
        game.StepDraw();
        return std::exchange(calls, {});
    }

    SceneManager& manager = *EngineServices::SceneManager;
    // Must stay ahead of the scenes, which hold a reference to it.
    std::string calls;
    std::shared_ptr<NotingScene> a = std::make_shared<NotingScene>("a", calls);
    std::shared_ptr<NotingScene> b = std::make_shared<NotingScene>("b", calls);
    std::shared_ptr<NotingScene> c = std::make_shared<NotingScene>("c", calls);
};

TEST_F(Scenes, TheLastSwitchOfAnUpdateFollowsItAndSkipsOneDraw) {
    a->OnceAt('U', [this] {
        // False means that the switch has to wait. The next one replaces it, so `c` never shows up
        // in the calls.
        EXPECT_FALSE(manager.SwitchTo(c, false));
        manager.SwitchTo(b, true);
    });
    EXPECT_EQ(RunFrame(), "aU a- aX bL b+ ");
    EXPECT_EQ(RunFrame(), "bU bD ");
}

TEST_F(Scenes, SwitchesFromADrawOrAnActivationComeBeforeTheNextUpdate) {
    a->OnceAt('D', [this] { manager.SwitchTo(b, false); });
    b->OnceAt('+', [this] { manager.SwitchTo(c, true); });
    EXPECT_EQ(RunFrame(), "aU aD ");
    // With false `a` stays loaded, hence no aX; with true `b` is unloaded right after its
    // deactivation.
    EXPECT_EQ(RunFrame(), "a- bL b+ b- bX cL c+ cU cD ");
}

TEST_F(Scenes, ASceneIsLoadedAgainOnlyIfItWasUnloadedOrFailed) {
    b->loads = false;
    // A failed load still activates `b` and returns true, but the third switch has to load it
    // again. `a` was kept loaded and only gets a+.
    for (const auto& next : {b, a, b}) EXPECT_TRUE(manager.SwitchTo(next, false));
    EXPECT_EQ(std::exchange(calls, {}), "a- bL b+ b- a+ a- bL b+ ");

    manager.SwitchTo(a, true);
    // Switching to the current scene with true reloads it: a- aX aL a+.
    manager.SwitchTo(a, true);
    game.Shutdown();
    EXPECT_EQ(calls, "b- a+ a- aX aL a+ a- aX ");
}

TEST_F(Scenes, TheLoadedFlagCanBeSetWithoutLoadingAnything) {
    c->SetLoaded(true);
    EXPECT_TRUE(c->IsLoaded());
    EXPECT_TRUE(c->EnsureLoaded());
    c->SetLoaded(false);
    EXPECT_FALSE(c->IsLoaded());
    c->SetActive(true);
    EXPECT_TRUE(c->IsActive());
    c->SetActive(false);
    EXPECT_FALSE(c->IsActive());
    EXPECT_EQ(c->GetKey(), "c");
    EXPECT_EQ(&c->GetManager(), &manager);
    EXPECT_EQ(calls, "");
}

TEST_F(Scenes, AKeyBelongsToTheFirstSceneRegistered) {
    EXPECT_TRUE(manager.Register(a));
    EXPECT_FALSE(manager.Register(std::make_shared<NotingScene>("a", calls)));
    EXPECT_EQ(manager.TryGet("a"), a);
    EXPECT_EQ(manager.TryGet("b"), nullptr);
}

TEST_F(Scenes, AfterAFailedLoadFurtherSwitchesStayPendingWithoutHanging) {
    b->OnceAt('L', [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(manager.SwitchTo(b, true), std::runtime_error);
    EXPECT_FALSE(manager.SwitchTo(c, true));
    game.StepDraw();
    // The draw in between does not release the pending switch either.
    EXPECT_FALSE(manager.SwitchTo(c, true));
    EXPECT_EQ(calls.find("c+"), std::string::npos);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <memory>

#include "engine/content/texture_atlas_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"

namespace game {
namespace {

/// The bytes that the process has taken from the heap and not given back; the software renderer keeps its
/// textures there.
std::size_t CountHeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(SceneMemory, TheMenuGivesBackItsAtlasesWhenTheNextSceneLoadsOthers) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap, which the C library does not count";
#endif
    playtest::Driver driver({.drawEveryFrame = true});
    playtest::Player(driver).StartToMenu();
    driver.Advance(2);
    const std::size_t inMenu = CountHeapBytesInUse();

    // An atlas that the menu does not use, so that the ones it leaves behind go.
    EngineServices::SceneManager->RequestSwitch(std::make_shared<Scene>("Empty"), true);
    driver.Advance(1);
    EngineServices::TextureAtlasManager->LoadAtlas(TextureAtlasManager::AtlasPath("controls"));
    driver.Advance(2);
    // The menu's atlas and its backdrop hold more than 30 MB of texels; the controls take 5.
    constexpr std::size_t kFreed = 16u << 20;
    EXPECT_LT(CountHeapBytesInUse() + kFreed, inMenu);
}

}  // namespace
}  // namespace game

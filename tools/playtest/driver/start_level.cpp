/*
 * Puts the game straight into a level or the menu gallery, without input. Both level starters
 * share one path: leave the present scene, load the level's data, let a callback change it, then
 * enter the level scene.
 */
#include "playtest/driver/start_level.hpp"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/scenes/start_scene.hpp"
#include "playtest/driver/ui_query.hpp"

namespace playtest {

void SkipSplash() {
    if (!SaveCoordinator::Instance->IsLoaded()) StartScene::Boot();
}

LevelScene& StartLevel(Driver& driver, int level, const std::function<void(LevelData&)>& prepare) {
    SkipSplash();
    // By way of an empty scene, so that a level in play is unloaded first.
    SceneManager& scenes = *EngineServices::SceneManager;
    scenes.RequestSwitch(std::make_shared<Scene>("Empty"), true);
    driver.Advance();
    const std::shared_ptr<Scene>& scene = driver.GetGame().GetScenes().level;
    scene->Unload();

    GameManager& manager = *GameManager::Instance;
    manager.SetCurrentLevel(level);
    manager.LoadCurrentLevel();
    // The default is an empty function, which would throw if it were called.
    if (prepare) prepare(manager.GetLevelData());
    scenes.SwitchTo(scene, true);
    return static_cast<LevelScene&>(*scene);
}

LevelScene& StartLevelFile(Driver& driver, const std::filesystem::path& file, int level) {
    return StartLevel(driver, level, [&file](LevelData& data) {
        // The career level is loaded by now, so its contents are cleared before the file's are
        // read in.
        data.Clear();
        GameManager::Instance->ParseLevel(Json::parse(std::ifstream(file)));
    });
}

std::shared_ptr<PagedScene> OpenGallery(Driver& driver) {
    auto gallery = std::make_shared<PagedScene>();
    EngineServices::SceneManager->RequestSwitch(gallery, true);
    driver.Advance(2);
    gallery->ClosePanel();
    // Find sees only visible elements, so the gallery has to be on show by now, which the frames
    // above are for.
    Find("Pages")->SetVisible(false);
    return gallery;
}

}  // namespace playtest
